#pragma once
// Node without its definition, for headers whose templates reach into a node only in their bodies
// (a component looked up by kind). Such a body names the node as NodeT<T>: the type then depends
// on the template's parameter, so the body is compiled where it is used, beside engine/Node.h,
// and the header that declares it does not include Node.h. Touching Node.h then rebuilds only
// the sources that use a node.
namespace engine {

class Node;

template <class>
struct NodeFor {
  using type = Node;
};
// Always Node.
template <class T>
using NodeT = typename NodeFor<T>::type;

}  // namespace engine
