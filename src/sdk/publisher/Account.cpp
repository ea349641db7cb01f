/*
 * Logs players in against the local user database and keeps the result in current_. Most calls do
 * their database work inside Publisher::Async and hand back its task. The platform login differs:
 * its tasks wait in pending_ until AnswerWindow or CancelWindow closes the window, and
 * FinishLogins then completes them through Publisher::Later. Both logins find or create the user,
 * call StartSession and commit, and only after that does the user become current. The session
 * calls recognise a user by the token held on the user object, matched by digest against the
 * sessions table.
 */
#include "sdk/publisher/Account.h"

#include <ctime>

#include "engine/Clock.h"
#include "sdk/net/Digest.h"
#include "sdk/publisher/PlatformDatabase.h"
#include "sdk/publisher/Publisher.h"
#include "sdk/publisher/WindowKit.h"

namespace sdk::publisher {
namespace {

int64_t Now() { return int64_t(engine::WallClock::NowSeconds()); }
// Twelve random bytes written as 24 hex digits; used for object ids as well as open and union ids.
std::string NewId() {
  return net::HexLower(reinterpret_cast<const uint8_t*>(net::RandomBytes(12).data()), 12);
}

// StartSession and the later lookups all hash through here; a change on one side only would leave
// stored sessions unmatched.
net::Sha256Digest TokenDigest(const std::string& token) { return net::Sha256(token); }

// Starts a session for `user`: a fresh token for the user object, only its digest stored.
void StartSession(PlatformDatabase& db, PlatformUser& user) {
  std::string raw = net::RandomBytes(32);
  // The digest is taken over this 64-digit hex text, not over the 32 raw bytes, because the text
  // is what callers hand back later.
  std::string token = net::HexLower(reinterpret_cast<const uint8_t*>(raw.data()), raw.size());
  auto digest = TokenDigest(token);
  db.Prepare("INSERT INTO sessions(token_digest, object_id, created_at) VALUES(?, ?, ?)")
      .BindBlob(1, digest.data(), digest.size())
      .Bind(2, user.objectId)
      .Bind(3, Now())
      .Run();
  db.Prepare("UPDATE users SET last_login = ? WHERE object_id = ?")
      .Bind(1, Now())
      .Bind(2, user.objectId)
      .Run();
  user.sessionToken = token;
}

// Inserts the row but starts no session: the token stays empty and last_login unset until the
// caller runs StartSession. A guest gets a name such as guest_ plus the first 8 digits of its id,
// while its nickname is stored as passed in.
UserPtr CreateUser(PlatformDatabase& db, bool anonymous, const std::string& nickname,
                   const std::string& avatar) {
  auto u = std::make_shared<PlatformUser>();
  u->objectId = NewId();
  u->anonymous = anonymous;
  u->username = anonymous ? "guest_" + u->objectId.substr(0, 8) : nickname;
  std::string openId = NewId(), unionId = NewId();
  db.Prepare(
        "INSERT INTO users(object_id, username, nickname, avatar, anonymous, open_id, union_id, created_at) "
        "VALUES(?, ?, ?, ?, ?, ?, ?, ?)")
      .Bind(1, u->objectId)
      .Bind(2, u->username)
      .Bind(3, nickname)
      .Bind(4, avatar)
      .Bind(5, int64_t(anonymous))
      .Bind(6, openId)
      .Bind(7, unionId)
      .Bind(8, Now())
      .Run();
  u->fields = {{"nickname", nickname}, {"avatar", avatar}, {"openid", openId}, {"unionid", unionId}};
  return u;
}

[[noreturn]] void Throw(int code, std::string message) { throw PlatformFailure{{code, std::move(message)}}; }

// Text without its leading and trailing blanks.
std::string Trim(const std::string& s) {
  size_t b = s.find_first_not_of(" \t\r\n"), e = s.find_last_not_of(" \t\r\n");
  // For "  a b " b is 2 and e is 4, so three characters, "a b", remain; text of blanks only has no
  // b and gives an empty string.
  return b == std::string::npos ? std::string() : s.substr(b, e - b + 1);
}

// Counts the bytes that are not continuation bytes (10xxxxxx), so a six-byte text of two Chinese
// characters gives 2. The count is only meaningful for valid UTF-8, which CheckNickname tests
// first.
size_t Utf8Chars(const std::string& s) {
  size_t n = 0;
  for (unsigned char c : s)
    if ((c & 0xC0) != 0x80) ++n;
  return n;
}

// Length of the well-formed UTF-8 sequence at s[i], 0 when there is none.
size_t Utf8Sequence(std::string_view s, size_t i) {
  auto b = static_cast<unsigned char>(s[i]);
  // The lead byte's high bits give the length: 0xE6 is 1110 0110, so its top four bits are 0xE and
  // the length is 3. A continuation byte in lead position gives 0, as does a sequence cut off by
  // the end of the text; leads 0xC0 and 0xC1 are refused because they could only spell ASCII in
  // two bytes.
  size_t n = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 0;
  if (n == 0 || i + n > s.size() || (n == 2 && b < 0xC2)) return 0;
  for (size_t k = 1; k < n; ++k)
    if ((static_cast<unsigned char>(s[i + k]) >> 6) != 0x2) return 0;
  return n;
}

bool ValidUtf8(std::string_view s) {
  for (size_t i = 0; i < s.size();) {
    size_t n = Utf8Sequence(s, i);
    if (n == 0) return false;
    i += n;
  }
  return true;
}

}  // namespace

// Returns null when there is no such row. The user comes back without a session token, so a caller
// that needs a session has to start one or put the token back. Names are bounded on the way in,
// whatever the row holds.
UserPtr LoadUser(const std::string& objectId) {
  auto& db = RequireDb();
  auto s = db.Prepare(
      "SELECT object_id, username, nickname, avatar, anonymous, open_id, union_id FROM users WHERE object_id "
      "= ?");
  s.Bind(1, objectId);
  if (!s.Step()) return nullptr;
  auto u = std::make_shared<PlatformUser>();
  u->objectId = s.Text(0);
  u->username = Account::BoundNickname(s.Text(1), Account::kMaxUsernameLength);
  u->anonymous = s.Int(4) != 0;
  u->fields = {{"nickname", Account::BoundNickname(s.Text(2))},
               {"avatar", s.Text(3)},
               {"openid", s.Text(5)},
               {"unionid", s.Text(6)}};
  return u;
}

Account& Account::Get() {
  static Account a;
  return a;
}

// Waiting logins are dropped here without being resolved or rejected, and the window node is
// forgotten, not destroyed as CloseWindow does.
void Account::Reset() {
  current_.reset();
  pending_.clear();
  window_ = nullptr;
  avatar_ = 1;
}

// Reuses the account noted in the device table. If that note is absent or names a user that no
// longer loads, a new guest is created and the note replaced. current_ changes only after the
// commit, so an exception on the way leaves the previous user in place.
Task<UserPtr> Account::LoginAnonymously() {
  return Publisher::Get().Async<UserPtr>([this] {
    auto& db = RequireDb();
    PlatformDatabase::Transaction t(db);
    UserPtr user;
    auto find = db.Prepare("SELECT value FROM device WHERE key = 'anonymous_user'");
    if (find.Step()) user = LoadUser(find.Text(0));
    if (!user) {
      user = CreateUser(db, true, "", "");
      db.Prepare("INSERT OR REPLACE INTO device(key, value) VALUES('anonymous_user', ?)")
          .Bind(1, user->objectId)
          .Run();
    }
    StartSession(db, *user);
    t.Commit();
    current_ = user;
    return user;
  });
}

Task<UserPtr> Account::LoginWithPlatform(const std::vector<std::string>&) {
  if (!Publisher::Get().initialised())
    return Publisher::Get().Async<UserPtr>([]() -> UserPtr { return nullptr; });
  Task<UserPtr> task;
  // The stored copy and the returned one stand for the same login: FinishLogins completes the
  // caller's task through this copy. A second call while the window is open only adds to the list.
  pending_.push_back(task);
  if (!windowOpen()) ShowWindow();
  return task;
}

std::string Account::CheckNickname(const std::string& nickname) {
  std::string n = Trim(nickname);
  if (n.empty()) return "请输入昵称";
  // Bytes first: a long run of stray bytes must not pass for a few characters.
  if (n.size() > 4 * kMaxNicknameLength || !ValidUtf8(n) || Utf8Chars(n) > kMaxNicknameLength)
    return "昵称最多 " + std::to_string(kMaxNicknameLength) + " 个字";
  // Bytes of multi-byte characters are 0x80 or higher, so this test only hits ASCII control
  // characters, such as a tab inside the name.
  for (unsigned char c : n)
    if (c < 0x20 || c == 0x7F) return "昵称不能包含控制字符";
  return {};
}

// Repairs instead of refusing: stray bytes and control characters are skipped without counting
// towards maxChars. With a limit of 2, "a", a tab, "b", "c" gives "ab". The loop stops at the
// limit, so an oversized record is not read to its end.
std::string Account::BoundNickname(std::string_view stored, size_t maxChars) {
  std::string out;
  size_t chars = 0;
  for (size_t i = 0; i < stored.size() && chars < maxChars;) {
    size_t n = Utf8Sequence(stored, i);
    if (n == 0) {
      ++i;  // a stray byte is dropped
      continue;
    }
    unsigned char c = static_cast<unsigned char>(stored[i]);
    if (n > 1 || (c >= 0x20 && c != 0x7F)) {
      out.append(stored.substr(i, n));
      ++chars;
    }
    i += n;
  }
  return out;
}

// A refused nickname keeps the window open and the logins waiting, so the player can try again.
// Past that check the window closes whatever happens, and a storage failure is reported to the
// waiting logins instead.
void Account::AnswerWindow(const std::string& nickname) {
  if (!windowOpen()) return;
  std::string problem = CheckNickname(nickname);
  if (!problem.empty()) {
    ShowWindowError(problem);
    return;
  }
  std::string name = Trim(nickname);
  std::string avatar = windowkit::AvatarAddress(avatar_);
  UserPtr user;
  PlatformError failure;
  try {
    auto& db = RequireDb();
    PlatformDatabase::Transaction t(db);
    auto find = db.Prepare("SELECT object_id FROM users WHERE anonymous = 0 AND nickname = ?");
    find.Bind(1, name);
    if (find.Step()) {
      user = LoadUser(find.Text(0));
      db.Prepare("UPDATE users SET avatar = ? WHERE object_id = ?")
          .Bind(1, avatar)
          .Bind(2, user->objectId)
          .Run();
      // LoadUser read the row before the update, so the object needs the newly chosen avatar too.
      user->fields["avatar"] = avatar;
    } else {
      user = CreateUser(db, false, name, avatar);
    }
    StartSession(db, *user);
    t.Commit();
  } catch (const PlatformFailure& f) {
    failure = f.error;
    // The user may already be set when a later step throws; it must be null here, since the call
    // to FinishLogins below picks success or failure by it.
    user.reset();
  } catch (const std::exception& e) {
    failure = {kErrorStorage, e.what()};
    user.reset();
  }
  CloseWindow();
  FinishLogins(user, user ? nullptr : &failure);
}

void Account::CancelWindow() {
  if (!windowOpen()) return;
  CloseWindow();
  PlatformError cancelled{kErrorLoginCancelled, "用户取消了登录"};
  FinishLogins(nullptr, &cancelled);
}

// Empties pending_ at once, so a login asked for before the deferred part runs belongs to the next
// window. The error is copied because the pointer refers to a local of the caller. current_ is set
// before the tasks resolve, so code reacting to them already finds the new user.
void Account::FinishLogins(const UserPtr& user, const PlatformError* error) {
  auto waiting = std::move(pending_);
  pending_.clear();
  std::optional<PlatformError> err;
  if (error) err = *error;
  Publisher::Get().Later([this, waiting, user, err] {
    if (user) current_ = user;
    for (auto& t : waiting) {
      if (err) {
        t.Reject(*err);
      } else {
        t.Resolve(user);
      }
    }
  });
}

Task<UserPtr> Account::GetCurrent() {
  return Publisher::Get().Async<UserPtr>([this] { return current_; });
}

Task<UserPtr> Account::BecomeWithSessionToken(const std::string& token) {
  return Publisher::Get().Async<UserPtr>([this, token] {
    auto& db = RequireDb();
    auto digest = TokenDigest(token);
    auto s = db.Prepare("SELECT object_id FROM sessions WHERE token_digest = ?");
    s.BindBlob(1, digest.data(), digest.size());
    UserPtr user = s.Step() ? LoadUser(s.Text(0)) : nullptr;
    if (!user) Throw(kErrorInvalidSession, "无效的 session token");
    // LoadUser leaves the token empty; without this line IsAuthenticated would answer false and
    // Logout would delete no session.
    user->sessionToken = token;
    current_ = user;
    return user;
  });
}

// A null user is an error, a user without a token is simply not authenticated. The object id must
// match as well, so a token counts only for the user it was issued to.
Task<bool> Account::IsAuthenticated(const UserPtr& user) {
  return Publisher::Get().Async<bool>([user] {
    if (!user) Throw(kErrorNotLoggedIn, "未登录");
    if (user->sessionToken.empty()) return false;
    auto digest = TokenDigest(user->sessionToken);
    auto s = RequireDb().Prepare("SELECT 1 FROM sessions WHERE token_digest = ? AND object_id = ?");
    s.BindBlob(1, digest.data(), digest.size()).Bind(2, user->objectId);
    return s.Step();
  });
}

// Deletes only the session of the current token; other sessions of the same user stay. With nobody
// logged in it still succeeds.
Task<Void> Account::Logout() {
  return Publisher::Get().Async<Void>([this] {
    if (current_ && !current_->sessionToken.empty()) {
      auto digest = TokenDigest(current_->sessionToken);
      RequireDb()
          .Prepare("DELETE FROM sessions WHERE token_digest = ?")
          .BindBlob(1, digest.data(), digest.size())
          .Run();
    }
    current_.reset();
    return Void{};
  });
}

Task<PlatformProfile> Account::FetchProfile() {
  return Publisher::Get().Async<PlatformProfile>([this] {
    if (!current_) Throw(kErrorNotLoggedIn, "未登录");
    if (current_->anonymous) Throw(kErrorNotLoggedIn, "匿名用户没有 TapTap 账号资料");
    // Read afresh from the database, so the answer reflects the stored row and not the fields
    // current_ was loaded with.
    UserPtr u = LoadUser(current_->objectId);
    if (!u) Throw(kErrorObjectNotFound, "找不到用户");
    return PlatformProfile{u->Get("nickname"), u->Get("avatar"), u->Get("openid"), u->Get("unionid")};
  });
}

Task<Void> Account::SaveUsername(const UserPtr& user, const std::string& username) {
  return Publisher::Get().Async<Void>([user, username] {
    if (!user) Throw(kErrorNotLoggedIn, "未登录");
    auto& db = RequireDb();
    db.Prepare("UPDATE users SET username = ? WHERE object_id = ?")
        .Bind(1, username)
        .Bind(2, user->objectId)
        .Run();
    // No changed row means the id is unknown; the object's own name is updated only once the store
    // has succeeded.
    if (db.Changes() == 0) Throw(kErrorObjectNotFound, "找不到用户");
    user->username = username;
    return Void{};
  });
}

// The names are only quick picks for the login window, so a database failure yields whatever was
// read so far, possibly nothing, and the window still opens. Logins within the same second are
// ordered by the newer row.
std::vector<std::string> Account::KnownNicknames() {
  std::vector<std::string> out;
  try {
    auto s = RequireDb().Prepare(
        "SELECT nickname FROM users WHERE anonymous = 0 AND last_login > 0 ORDER BY last_login DESC, rowid "
        "DESC LIMIT 4");
    while (s.Step()) out.push_back(BoundNickname(s.Text(0)));
  } catch (const std::exception&) {
  } catch (const PlatformFailure&) {
  }
  return out;
}

}  // namespace sdk::publisher
