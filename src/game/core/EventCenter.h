#pragma once
#include <array>
#include <concepts>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "game/core/EventType.h"
#include "game/core/TypeName.h"

namespace game {

// A listener of another type was added to, removed from or broadcast on an event: the program
// is wrong, not its input.
class EventError : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

// Who a listener belongs to and which function it runs; two listeners with the same key are
// the same listener.
struct HandlerKey {
  const void* owner = nullptr;
  std::type_index kind = typeid(void);
  std::array<unsigned char, 16> bits{};
  bool operator==(const HandlerKey&) const = default;
};

// A handler bound to its owner, taking the event's arguments. Made from a member function
// (`CallBack(this, &MainPanel::OnUiChange)`), a plain function, or a lambda with an owner; one
// lambda expression on one owner is one handler, so the same expression can remove it again.
template <class... A>
class CallBack {
  static_assert(sizeof...(A) <= 6, "a listener takes at most six arguments");

 public:
  CallBack() = default;

  template <class T, class C, class... P>
    requires std::derived_from<T, C> && (sizeof...(P) == sizeof...(A)) &&
             (std::is_same_v<std::remove_cvref_t<P>, A> && ...)
  CallBack(T* owner, void (C::*method)(P...)) {
    static_assert(sizeof(method) <= sizeof(HandlerKey::bits));
    key_.owner = static_cast<const void*>(owner);
    key_.kind = typeid(method);
    std::memcpy(key_.bits.data(), &method, sizeof(method));
    C* target = owner;
    fn_ = [target, method](const A&... args) { (target->*method)(args...); };
  }

  template <class... P>
    requires(sizeof...(P) == sizeof...(A)) && (std::is_same_v<std::remove_cvref_t<P>, A> && ...)
  CallBack(void (*function)(P...)) {
    static_assert(sizeof(function) <= sizeof(HandlerKey::bits));
    key_.kind = typeid(function);
    std::memcpy(key_.bits.data(), &function, sizeof(function));
    fn_ = [function](const A&... args) { function(args...); };
  }

  template <class F>
    requires(!std::is_pointer_v<std::decay_t<F>>) && std::invocable<std::decay_t<F>&, const A&...>
  CallBack(const void* owner, F&& handler) {
    key_.owner = owner;
    key_.kind = typeid(std::decay_t<F>);
    fn_ = std::forward<F>(handler);
  }

  void operator()(const A&... args) const { fn_(args...); }
  bool operator==(const CallBack& other) const { return key_ == other.key_; }
  const HandlerKey& key() const { return key_; }

  // "CallBack", "CallBack<bool>", "CallBack<ActionEnum, int, bool>".
  static std::string TypeName() {
    if constexpr (sizeof...(A) == 0) {
      return "CallBack";
    } else {
      std::string name = "CallBack<";
      bool first = true;
      ((name += (first ? "" : ", ") + ReadableTypeName<A>(), first = false), ...);
      return name + ">";
    }
  }

 private:
  HandlerKey key_;
  std::function<void(const A&...)> fn_;
};

template <class T, class C, class... P>
CallBack(T*, void (C::*)(P...)) -> CallBack<std::remove_cvref_t<P>...>;
template <class... P>
CallBack(void (*)(P...)) -> CallBack<std::remove_cvref_t<P>...>;

// The game's publish/subscribe hub. The first listener of a code fixes its argument types;
// later listeners and broadcasts must match them.
class EventCenter {
 public:
  template <class... A>
  static void AddListener(EventType eventType, CallBack<A...> listener);
  template <class... A>
  static void RemoveListener(EventType eventType, const CallBack<A...>& listener);
  // Up to five arguments; their types (a string literal counts as string) select the listener type.
  template <class... Args>
  static void Broadcast(EventType eventType, Args&&... args);
  static bool GetListenerExistence(EventType eventType);

  // Forgets every listener. The game never does this during a run; a restart of the whole
  // scene and the tests do, since listeners of destroyed objects must not survive them.
  static void Reset();

 private:
  struct ListenerListBase {
    std::type_index type = typeid(void);
    std::string typeName;
    virtual ~ListenerListBase() = default;
  };
  // A broadcast holds the vector it started with; changes during it copy the vector first.
  template <class... A>
  struct ListenerList : ListenerListBase {
    std::shared_ptr<std::vector<CallBack<A...>>> items = std::make_shared<std::vector<CallBack<A...>>>();
    std::vector<CallBack<A...>>& Writable() {
      if (items.use_count() > 1) items = std::make_shared<std::vector<CallBack<A...>>>(*items);
      return *items;
    }
  };

  template <class T>
  using BroadcastArg =
      std::conditional_t<std::is_convertible_v<T, const char*> || std::is_same_v<std::decay_t<T>, std::string_view>,
                         std::string, std::decay_t<T>>;

  template <class... A, class... Args>
  static void BroadcastAs(EventType eventType, Args&&... args);

  static void ThrowAddMismatch(EventType eventType, const std::string& registered, const std::string& added);
  static void ThrowRemoveMismatch(EventType eventType, const std::string& registered, const std::string& removed);
  static void ThrowBroadcastMismatch(EventType eventType);
  static void LogMissingCode(EventType eventType, bool closingTag);
  static void LogMissingCodeOnRemove(EventType eventType);

  inline static std::map<EventType, std::unique_ptr<ListenerListBase>> m_EventTable;
};

template <class... A>
void EventCenter::AddListener(EventType eventType, CallBack<A...> listener) {
  using List = ListenerList<A...>;
  auto it = m_EventTable.find(eventType);
  if (it != m_EventTable.end() && it->second->type != typeid(List))
    ThrowAddMismatch(eventType, it->second->typeName, CallBack<A...>::TypeName());
  if (it == m_EventTable.end()) {
    auto list = std::make_unique<List>();
    list->type = typeid(List);
    list->typeName = CallBack<A...>::TypeName();
    it = m_EventTable.emplace(eventType, std::move(list)).first;
  }
  static_cast<List&>(*it->second).Writable().push_back(std::move(listener));
}

template <class... A>
void EventCenter::RemoveListener(EventType eventType, const CallBack<A...>& listener) {
  using List = ListenerList<A...>;
  auto it = m_EventTable.find(eventType);
  if (it == m_EventTable.end()) {
    if constexpr (sizeof...(A) == 0) LogMissingCodeOnRemove(eventType);
    return;
  }
  if (it->second->type != typeid(List))
    ThrowRemoveMismatch(eventType, it->second->typeName, CallBack<A...>::TypeName());
  auto& list = static_cast<List&>(*it->second);
  const auto& current = *list.items;
  for (size_t i = current.size(); i-- > 0;) {
    if (current[i] == listener) {
      auto& items = list.Writable();
      items.erase(items.begin() + std::ptrdiff_t(i));
      break;
    }
  }
  if (list.items->empty()) m_EventTable.erase(it);
}

template <class... Args>
void EventCenter::Broadcast(EventType eventType, Args&&... args) {
  static_assert(sizeof...(Args) <= 5, "a broadcast carries at most five arguments");
  BroadcastAs<BroadcastArg<Args>...>(eventType, std::forward<Args>(args)...);
}

template <class... A, class... Args>
void EventCenter::BroadcastAs(EventType eventType, Args&&... args) {
  using List = ListenerList<A...>;
  auto it = m_EventTable.find(eventType);
  if (it == m_EventTable.end()) {
    LogMissingCode(eventType, sizeof...(A) <= 1);
    return;
  }
  if (it->second->type != typeid(List)) ThrowBroadcastMismatch(eventType);
  std::shared_ptr<const std::vector<CallBack<A...>>> snapshot = static_cast<List&>(*it->second).items;
  for (const auto& listener : *snapshot) listener(args...);
}

}  // namespace game
