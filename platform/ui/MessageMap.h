#pragma once
// Message maps: each dialog class declares one table that routes control notifications, menu and
// toolbar commands and window messages to its member functions by number. Declared as a static
// member, the table may name private handlers:
//
//   class MyDlg : public DialogBase { ... static const MessageMapEntry kMessageMap[]; ... };
//   const MessageMapEntry MyDlg::kMessageMap[] = {
//       onNotify(BN_CLICKED, 1, handlerOf<&MyDlg::onConfirm>),
//       onCommand(32813, handlerOf<&MyDlg::onOpenFile>),
//       onMessage(WM_HEX_EDITED, handlerOf<&MyDlg::onHexEdited>),
//   };
//   MyDlg::MyDlg() : DialogBase(kMyTemplate, kMessageMap) {}
//
// A handler is a member function taking nothing or (WParam, LParam), returning void or LResult.
#include "platform/ui/DialogCodes.h"

#include <functional>
#include <type_traits>

namespace tarvix {

class DialogBase;

using MessageHandler = LResult (*)(DialogBase&, WParam, LParam);

enum class MapKind : std::uint8_t { Notify, Command, Message };

struct MessageMapEntry {
    MapKind kind;
    int code; // notification code (Notify) or message number (Message)
    int id;   // control or command id (Notify, Command)
    MessageHandler handler;
};

constexpr MessageMapEntry onNotify(int code, int id, MessageHandler h)
{
    return {MapKind::Notify, code, id, h};
}
constexpr MessageMapEntry onCommand(int id, MessageHandler h)
{
    return {MapKind::Command, BN_CLICKED, id, h};
}
constexpr MessageMapEntry onMessage(unsigned message, MessageHandler h)
{
    return {MapKind::Message, static_cast<int>(message), 0, h};
}

namespace detail {
template <class M>
struct MemberOf;
template <class R, class C, class... A>
struct MemberOf<R (C::*)(A...)> {
    using type = C;
};

template <auto Method>
LResult callHandler(DialogBase& dialog, WParam wp, LParam lp)
{
    using M = decltype(Method);
    using C = typename MemberOf<M>::type;
    static_assert(std::is_base_of_v<DialogBase, C>, "handlers are members of a dialog class");
    auto& self = static_cast<C&>(dialog);
    if constexpr (std::is_invocable_v<M, C&, WParam, LParam>) {
        if constexpr (std::is_void_v<std::invoke_result_t<M, C&, WParam, LParam>>) {
            std::invoke(Method, self, wp, lp);
            return 0;
        } else {
            return std::invoke(Method, self, wp, lp);
        }
    } else {
        if constexpr (std::is_void_v<std::invoke_result_t<M, C&>>) {
            std::invoke(Method, self);
            return 0;
        } else {
            return std::invoke(Method, self);
        }
    }
}
} // namespace detail

template <auto Method>
inline constexpr MessageHandler handlerOf = &detail::callHandler<Method>;

} // namespace tarvix
