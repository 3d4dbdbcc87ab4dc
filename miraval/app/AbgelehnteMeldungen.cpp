/*
 * Installs, for the lifetime of the object, a box hook that answers OK-only boxes itself once the
 * store has refused work and hands every other box on to the hook it replaced, or to the built-in
 * box when there was none. The destructor puts the replaced hook back.
 */
#include "miraval/app/AbgelehnteMeldungen.h"

#include "kestrin/Ets2Cdi.h"

// The replaced hook sits in a shared cell that the lambda captures. SetMessageBoxHook hands the
// old hook back only after the lambda is built, so the cell is filled in afterwards.
TAbgelehnteMeldungen::TAbgelehnteMeldungen(const TEts2Cdi* ets, std::optional<std::uint64_t> seit)
    : m_vorher(std::make_shared<TMessageBoxHook>())
{
    *m_vorher = SetMessageBoxHook([ets, seit, vorher = m_vorher](HWND owner, const std::string& text,
                                                                 const std::string& caption, UINT flags) {
        // A box is held back when the store reports a refusal fault. With seit given, it is also
        // held back when the refusal count has moved since seit.
        const bool abgelehnt = ets != nullptr && (ets->RefusedFault() != TEts2Cdi::TStoreFault::None
                                                  || (seit && ets->RefusalCount() != *seit));
        if (abgelehnt && (flags & MB_TYPEMASK) == MB_OK)
            return IDOK;
        if (*vorher)
            return (*vorher)(owner, text, caption, flags);
        // No hook before: the built-in box, with this hook out of the way for it.
        TMessageBoxHook ich = SetMessageBoxHook({});
        const int antwort = MessageBox(owner, text, caption, flags);
        SetMessageBoxHook(std::move(ich));
        return antwort;
    });
}

TAbgelehnteMeldungen::~TAbgelehnteMeldungen()
{
    SetMessageBoxHook(std::move(*m_vorher));
}
