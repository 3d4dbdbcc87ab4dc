/*
 * Routes the device instance's Windows messages to TDeviceInstanz methods and packs their answers
 * into an LRESULT. DevInstMessage decides from the message alone whether the message is one of its
 * own, and sets handled before it looks at the instance. Antwort then unpacks wParam and lParam
 * into the arguments of the matching method. DevInstObjektMessage answers the object-flag and
 * sending-group messages for an instance it is given directly. Pointers travel as their bit
 * pattern, so a null pointer answers 0; out-values come in as pointers in lParam.
 */
#include "miraval/devinst/DevInstMessage.h"

#include "miraval/devinst/DevInst.h"
#include "quillon/UserMessages.h"
#include "tamsel/Tamsel.h"
#include "vcl/Exception.h"

#include <string>

namespace {

// Casts a pointer to its LRESULT bit pattern, so a null pointer answers 0.
template <class T> LRESULT Zeiger(T* p)
{
    return reinterpret_cast<LRESULT>(p);
}

// The Parent half of a record key: 0xFFFF stands for any parent.
int32_t ParentAusKey(WPARAM wParam)
{
    // The low word of wParam carries Parent: wParam 0x0003FFFF gives -1 (any parent), and
    // 0x00030005 gives 5.
    const WORD parent = LOWORD(wParam);
    return parent == 0xFFFF ? -1 : static_cast<int32_t>(parent);
}

int32_t SystemAusKey(WPARAM wParam)
{
    // The cast through int16_t makes a high word of 0xFFFF read as -1, not 65535; 0x0003xxxx gives
    // 3.
    return static_cast<int16_t>(HIWORD(wParam));
}

// Declared here so that DevInstMessage, defined first, can call it.
LRESULT Antwort(TDeviceInstanz& instanz, HWND window, UINT msg, WPARAM wParam, LPARAM lParam);

} // namespace

LRESULT DevInstMessage(TDeviceInstanz* instanz, HWND window, UINT msg, WPARAM wParam, LPARAM lParam,
                       bool& handled)
{
    LOG_FKT("DevInstMessage");
    // handled depends only on the message, so one of these messages counts as handled even when no
    // instance is current.
    handled = true;
    switch (msg) {
    case UM_GetDataPointer:
    case UM_GetDatenSatz:
    case UM_GetDatenSatzByHandle:
    case UM_DeleteNextDatenSatz:
    case UM_GetEibHandle:
    case UM_GetEtsDeviceParam:
    case UM_GetPhysAdr:
    case UM_UserDeviceMessage:
    case UM_UserObjectMessage:
    case UM_GetGrpAdrNr:
    case UM_GetGrpAdrNrAsZahl:
        break;
    default:
        handled = false;
        return 0;
    }
    // No current instance: the message stays handled and answers 0.
    if (instanz == nullptr)
        return 0;
    try {
        // Only E_Basis is caught here; any other exception passes to the caller.
        return Antwort(*instanz, window, msg, wParam, lParam);
    } catch (const E_Basis& e) {
        // A structural fault of the instance reaches the user, not the sending node.
        e.WriteMessage();
        return 0;
    }
}

namespace {

// The answer of the instance to one of its messages.
LRESULT Antwort(TDeviceInstanz& instanz, HWND window, UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case UM_GetDataPointer:
        return Zeiger(instanz.FindHandle(static_cast<int32_t>(wParam)));
    case UM_GetDatenSatz:
        return Zeiger(instanz.GetDatenSatz(SystemAusKey(wParam), ParentAusKey(wParam), static_cast<int32_t>(lParam)));
    case UM_GetDatenSatzByHandle:
        // Parent is fixed at -1, so the lookup takes any parent of that System.
        return Zeiger(instanz.FindDatenSatz(static_cast<int32_t>(wParam), -1, static_cast<int32_t>(lParam)));
    case UM_DeleteNextDatenSatz:
        instanz.DeleteNextDatenSatz(SystemAusKey(wParam), ParentAusKey(wParam), static_cast<int32_t>(lParam));
        return 0;
    case UM_GetEibHandle:
        return Zeiger(instanz.GetEibHandle());
    case UM_GetEtsDeviceParam:
        return Zeiger(instanz.GetEtsDeviceParam());
    case UM_GetPhysAdr:
        // A null out pointer writes nothing; the answer is 0 either way.
        if (auto* text = reinterpret_cast<std::string*>(lParam))
            *text = instanz.GetPhysAdr(static_cast<int32_t>(wParam));
        return 0;
    case UM_UserDeviceMessage:
        // UM_UserDeviceMessage passes the sending window along; UM_UserObjectMessage calls the
        // overload without it.
        return instanz.UserDeviceMessage(window, reinterpret_cast<TUserDeviceRequest*>(lParam));
    case UM_UserObjectMessage:
        return instanz.UserDeviceMessage(reinterpret_cast<TUserDeviceRequest*>(lParam));
    case UM_GetGrpAdrNr:
        return instanz.GetGrpAdrNr(static_cast<int32_t>(wParam), reinterpret_cast<std::string*>(lParam)) ? 1 : 0;
    case UM_GetGrpAdrNrAsZahl:
        return instanz.GetGrpAdrNrAsZahl(static_cast<int32_t>(wParam), reinterpret_cast<uint16_t*>(lParam)) ? 1 : 0;
    default:
        return 0;
    }
}

} // namespace

// Unlike DevInstMessage, this takes the instance by reference, so there is no null-instance case.
LRESULT DevInstObjektMessage(TDeviceInstanz& instanz, UINT msg, WPARAM wParam, LPARAM lParam, bool& handled)
{
    handled = true;
    switch (msg) {
    case UM_ObjektFlag: {
        auto* request = reinterpret_cast<TUserDeviceRequest*>(lParam);
        try {
            // wParam 0 changes the flag and any other value checks it; an Exception from either
            // answers 0 instead of reaching the caller.
            return (wParam == 0 ? instanz.ChangeObjektFlag(request) : instanz.CheckObjektFlag(request)) ? 1 : 0;
        } catch (const Exception&) {
            return 0;
        }
    }
    case UM_GrpAdrSendendEin:
    case UM_GrpAdrSendendAus:
        // The argument order is swapped against the message: lParam (the device object) comes
        // first and wParam (the sub group) second; the third argument is true only for
        // UM_GrpAdrSendendEin.
        return instanz.GrpAdrSendend(static_cast<int32_t>(lParam), static_cast<int32_t>(wParam),
                                     msg == UM_GrpAdrSendendEin)
                   ? 1
                   : 0;
    default:
        handled = false;
        return 0;
    }
}
