/*
 * The non-template half of the event hub: the header's templates detect a type mismatch or an
 * absent code and call these helpers to throw or log it.
 */
#include "game/core/EventCenter.h"

#include "engine/Log.h"

namespace game {

namespace {
using E = EventType;
constexpr engine::EnumName<E> kEventNames[] = {AC_EVENT_TYPES(AC_ENUM_NAME)};
}  // namespace

std::string EventTypeName(EventType type) {
  const std::string_view name = engine::NameIn<E>(kEventNames, type);
  return name.empty() ? std::to_string(static_cast<int>(type)) : std::string(name);
}

// A code stays in the table only while it has a listener, since RemoveListener erases an emptied
// list.
bool EventCenter::GetListenerExistence(EventType eventType) { return m_EventTable.contains(eventType); }

// A broadcast under way holds its own reference to the vector and still finishes its round.
void EventCenter::Reset() { m_EventTable.clear(); }

// Called before the table is touched, so the registered listeners stay as they were.
void EventCenter::ThrowAddMismatch(EventType eventType, const std::string& registered, const std::string& added) {
  throw EventError("尝试为事件" + EventTypeName(eventType) + "添加不同类型的委托，当前事件所对应的委托是" + registered +
                   "，要添加的委托类型为" + added);
}

void EventCenter::ThrowRemoveMismatch(EventType eventType, const std::string& registered, const std::string& removed) {
  throw EventError("移除监听错误：尝试为事件" + EventTypeName(eventType) + "移除不同类型的委托，当前委托类型为" +
                   registered + "，要移除的委托类型为" + removed);
}

void EventCenter::ThrowBroadcastMismatch(EventType eventType) {
  throw EventError("广播事件错误：事件" + EventTypeName(eventType) + "对应委托具有不同的类型");
}

void EventCenter::LogMissingCode(EventType eventType, bool closingTag) {
  engine::Log::Debug("<color=#FF99CC> 没有 " + EventTypeName(eventType) + (closingTag ? " 事件码</color>" : " 事件码"));
}

// Reached for listeners without arguments; removing one with arguments from an absent code returns
// silently.
void EventCenter::LogMissingCodeOnRemove(EventType eventType) {
  engine::Log::Debug("没有这个事件码 : " + EventTypeName(eventType));
}

}  // namespace game
