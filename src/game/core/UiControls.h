#pragma once
#include <functional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "engine/NodeFwd.h"
#include "game/core/EnumUIType.h"

namespace game {

class UiBehaviour;

// What a tap on a declared button does.
using ClickAction = std::function<void()>;

// Opens `ui` through the panel manager with no data; `log`, when given, is written first as a
// debug line (the hub's buttons log their name).
ClickAction Opens(EnumUIType ui, std::string log = {});
// Closes `ui` through the panel manager (a back or close button).
ClickAction Closes(EnumUIType ui);

// One row of a control table: the child's name, and how to bind it to its field. An empty
// child name means the owner's own node (a list item's own button).
struct ControlRow {
  std::string child;
  std::function<void(UiBehaviour&)> bind;
  bool back = false;  // the owner's back or close button: what Escape (the back key) presses
};

// Marks a row as the owner's back or close button.
inline ControlRow AsBack(ControlRow row) {
  row.back = true;
  return row;
}

// A panel or list item that finds its controls by child name. Every lookup goes through
// FindControl, so the prefab check sees it.
class UiBehaviour : public engine::Behaviour {
 public:
  // Finds a control by deep child search and takes its component of kind T. A missing node or
  // one without that kind is logged and gives null.
  template <class T>
  T* FindControl(const std::string& name) {
    engine::NodeT<T>* n = node() ? FindChildNode(name) : nullptr;
    T* c = n ? n->template GetComponent<T>() : nullptr;
    NoteLookup(name, typeid(T), n != nullptr, c != nullptr);
    return c;
  }
  // Finds a bare node (a group to show or hide, a container of items) by deep child search. A
  // missing node is logged and gives null.
  engine::Node* FindControlNode(const std::string& name);
  // The child named `name` (the owner's node itself for an empty name), outside the table: for
  // the kit's own use (the back key presses the button the table bound).
  engine::Node* FindChildNode(const std::string& name) const;

  // The owner's control table; BindControls binds each row in order. Every row is bound even when
  // one is missing, so the prefab check sees them all; the answer is one line naming the owner and
  // every control it did not find (empty when all were found).
  virtual std::vector<ControlRow> Controls() { return {}; }
  std::string BindControls();
  // The back button's child name: the row marked AsBack, else the first row named as screens name
  // their back and close buttons ("backButton", "返回Button", "CloseBtn", ...); empty for none.
  const std::string& backControl() const { return backControl_; }

  // Every control lookup is reported here while a probe is set; the prefab check walks each
  // registered panel and list item with one.
  struct Lookup {
    std::string panel, control, kind;
    bool nodeFound, kindFound;
  };
  using LookupProbe = std::function<void(const Lookup&)>;
  static void SetLookupProbe(LookupProbe probe);

 private:
  void NoteLookup(const std::string& name, const std::type_info& kind, bool nodeFound, bool kindFound);
  std::string backControl_;
  // While the table is bound, misses are gathered for one line instead of one line each.
  std::vector<std::string>* misses_ = nullptr;
};

// What a panel's InitPanel raises when its table names a control its prefab lacks; the panel
// manager logs the line and does not show the panel, so a shown panel's fields are never null.
struct MissingControl : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// A row that fills `field` with the child's component of kind T.
template <class T>
ControlRow Control(std::string child, T*& field) {
  return {child, [&field, child](UiBehaviour& owner) { field = owner.FindControl<T>(child); }, false};
}

// A row that fills `field` with the bare child node (a group to show or hide, a container).
inline ControlRow Control(std::string child, engine::Node*& field) {
  return {child, [&field, child](UiBehaviour& owner) { field = owner.FindControlNode(child); }, false};
}

// A row that fills `field` and gives the control its one handler, after removing every listener
// it had: a click action for a button (no argument), a value handler for a toggle (bool) or a
// slider (float).
template <class T, class Handler>
ControlRow Control(std::string child, T*& field, Handler handler) {
  return {child,
          [&field, child, handler = std::move(handler)](UiBehaviour& owner) {
            field = owner.FindControl<T>(child);
            if (!field) return;
            if constexpr (std::is_invocable_v<Handler>) {
              field->onClick.RemoveAllListeners();
              field->onClick.AddListener(handler);
            } else {
              field->onValueChanged.RemoveAllListeners();
              field->onValueChanged.AddListener(handler);
            }
          },
          false};
}

// Base of list items (samples): binds its control table when it wakes, before any UpdateSample.
// An item whose prefab lacks a control of its table is logged once, with the one line naming
// the item and every control it did not find (`ItemSample 找不到控件 Ratio`), and is never
// filled: each fill begins `if (!EnsureBound()) return;`, which hides the item, and a list
// showing it again (on a scroll) finds it hidden at once. So a filled item's table fields are
// never null.
class UiSample : public UiBehaviour {
 public:
  void Awake() override;
  void OnEnable() override;
  // Binds the table once (UpdateSample calls may come before Awake when an item is filled at
  // once) and answers whether every control was found; an item that missed one is hidden.
  bool EnsureBound();

 private:
  bool Bind();
  bool bound_ = false;
  bool complete_ = false;
};

}  // namespace game
