#include "game/core/EventCenter.h"

#include "engine/Log.h"

namespace game {

std::string EventTypeName(EventType type) {
  switch (type) {
    case EventType::None: return "None";
    case EventType::AdsTypeChange: return "AdsTypeChange";
    case EventType::ExpChange: return "ExpChange";
    case EventType::BackChange: return "BackChange";
    case EventType::AchievementChange: return "AchievementChange";
    case EventType::AdsClose: return "AdsClose";
    case EventType::HurdleChange: return "HurdleChange";
    case EventType::UiChange: return "UiChange";
    case EventType::ActionChange: return "ActionChange";
    case EventType::VideoClose: return "VideoClose";
    case EventType::InterstitialClose: return "InterstitialClose";
    case EventType::TjChange: return "TjChange";
  }
  return std::to_string(static_cast<int>(type));
}

bool EventCenter::GetListenerExistence(EventType eventType) { return m_EventTable.contains(eventType); }

void EventCenter::Reset() { m_EventTable.clear(); }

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

void EventCenter::LogMissingCodeOnRemove(EventType eventType) {
  engine::Log::Debug("没有这个事件码 : " + EventTypeName(eventType));
}

}  // namespace game
