#pragma once
// TFensterHost: what a project window asks of the window that holds it (the main window). The
// project windows know no more of their main window than this; everything else reaches it as a
// message to the data module's main handle.

#include <functional>

class QMdiArea;

class TFensterHost {
public:
    // The MDI area the project windows join; null: a window stands alone.
    virtual QMdiArea* GetMdiArea() const = 0;
    // Runs a person's change on a page as one step of the edit of the device being edited:
    // when the store refuses it, the device is put back as it was before it and the person
    // is told.
    virtual void PersonAenderung(const std::function<void()>& aenderung) = 0;

protected:
    ~TFensterHost() = default;
};
