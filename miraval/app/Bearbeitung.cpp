/*
 * Keeps the state of the one device edit the main window runs: the edited instance, the
 * configuration it began from, and captures of other devices that kept events changed during the
 * editing period. Beginnen and Beenden set and clear that state, and VorEreignis/NachEreignis
 * bracket each ETS event so the edited device stays current and its changed flag survives. The
 * Sichern family writes the safety copy through the main window's save. EtsGeraetLesen captures a
 * device's blob, object flags and links; EtsGeraetSchreiben brings ETS back to such a capture,
 * which AndereNachschreiben uses after the period restarts.
 */
#include "miraval/app/Bearbeitung.h"

#include "miraval/app/Main.h"
#include "miraval/devinst/DevInstAz.h"
#include "miraval/dienste/DaMo.h"
#include "kestrin/Dal.h"
#include "kestrin/Ets2Cdi.h"
#include "kestrin/EtsEventChannel.h"
#include "tamsel/Tamsel.h"
#include "win32/MessageBox.h"

#include <QScopeGuard>
#include <QScopedValueRollback>

#include <memory>
#include <optional>
#include <tuple>

void TBearbeitung::Beginnen(TDeviceInstanz& geraet, int32_t deviceId)
{
    LOG_FKT("TBearbeitung::Beginnen");
    // Taken before a safety copy is restored over it: what the restore brings back is the
    // edit's too.
    std::string basis;
    // When the copy fails, basis stays empty, and Basis then answers null for this edit.
    if (!geraet.CopyStrukturDatenAlsEts(nullptr, &basis))
        basis.clear();
    // The earlier edit's captures and pending capture are dropped, so nothing from it is written
    // into the new period.
    m_geraet = &geraet;
    m_basis = std::move(basis);
    m_andere.clear();
    m_offen.reset();
    m_main.RecoveryCheck(true, deviceId);
    // A restored safety copy has written its device parameters itself.
    DM->DataChanged = false;
}

const std::string* TBearbeitung::Basis(const TDeviceInstanz* geraet) const
{
    // Null when any test fails: another instance, no live edit (as Geraet decides), or an empty
    // start configuration.
    return geraet != nullptr && geraet == Geraet() && !m_basis.empty() ? &m_basis : nullptr;
}

TDeviceInstanz* TBearbeitung::Geraet() const
{
    // The tests run on every call and nothing is cached. The pointer is handed out only while the
    // main window is visible and not closing, and while the instance is still on its live list, so
    // a freed instance is never returned.
    if (m_geraet == nullptr || !m_main.isVisible() || m_main.IsClosing() || !m_main.IstLebendeInstanz(m_geraet))
        return nullptr;
    return m_geraet;
}

std::string TBearbeitung::Verweigert(int32_t deviceId) const
{
    const TDeviceInstanz* geraet = Geraet();
    // No edit, or the same device, gives an empty answer and the opening goes ahead. For example,
    // with device 7 being edited and device 9 asked for, the answer is "device 7 is being edited".
    if (geraet == nullptr || geraet->GetEtsDeviceId() == deviceId)
        return {};
    return "device " + std::to_string(geraet->GetEtsDeviceId()) + " is being edited";
}

std::string TBearbeitung::VerweigertZeile(const std::string& zeile) const
{
    std::string fehler;
    const auto ereignis = TEtsEventChannel::Parse(zeile, fehler);
    // A line that does not parse, or no open edit, is never refused here.
    if (!ereignis || Geraet() == nullptr)
        return {};
    // EditParameters carries the device id as its first value. For EditObject the third value is
    // an object key, and the device is found through that object's record.
    if (ereignis->Kind == TEtsEventKind::EditParameters)
        return Verweigert(ereignis->Values[0]);
    auto record = std::make_unique<DAL_DEVICE_OBJECT>();
    if (ereignis->Kind == TEtsEventKind::EditObject && m_main.GetEts() != nullptr &&
        m_main.GetEts()->DalGetDeviceObjectData(DAL_MODE_KEY, ereignis->Values[2], DAL_NO_KEY, record.get()) ==
            DAL_OK)
        return Verweigert(record->DeviceId);
    return {};
}

TBearbeitung::TVorher TBearbeitung::VorEreignis() const
{
    // The two arrays must have the same length so that the loop copies one text per panel.
    static_assert(std::tuple_size_v<decltype(TVorher::status)> == std::tuple_size_v<decltype(m_main.m_statusPanels)>);
    TVorher vorher{Geraet(), DM->DataChanged, m_main.windowTitle().toStdString(), GetAnwendungsTitel(), {}};
    for (std::size_t i = 0; i < vorher.status.size(); ++i)
        vorher.status[i] = m_main.GetStatusText(static_cast<int>(i));
    return vorher;
}

void TBearbeitung::NachEreignis(const TVorher& vorher)
{
    TDeviceInstanz* jetzt = Geraet();
    // The event changed another device inside the edit's period: kept as ETS holds it now,
    // once ETS keeps the event.
    AnderesUebernehmen();
    TEts2Cdi* ets = m_main.GetEts();
    TDeviceInstanz* anderes = m_main.AktDevInst;
    // A capture is taken only in one case: the edited device stayed, the event made another device
    // current, and an event and a period are open with no refusal. It is tagged with the event
    // count and kept only once ETS keeps that event (AnderesUebernehmen).
    if (jetzt != nullptr && jetzt == vorher.geraet && anderes != nullptr && anderes != jetzt && ets != nullptr
        && ets->IsEventOpen() && ets->IsEditPeriodOpen() && ets->RefusedFault() == TEts2Cdi::TStoreFault::None) {
        const int32_t id = anderes->GetEtsDeviceId();
        if (std::optional<TEtsGeraet> stand = EtsGeraetLesen(id, *ets))
            m_offen = TOffen{ets->EventCount(), id, std::move(*stand)};
    }
    // With no edit the flag is false. With the same edit, the event may set the flag but never
    // clears a change made before it.
    if (jetzt == nullptr)
        DM->DataChanged = false;
    else if (jetzt == vorher.geraet)
        DM->DataChanged = DM->DataChanged || vorher.geaendert;
    AutoSaveFortsetzen();
    // Nothing more is needed unless the edit survived and the event left a different device
    // current.
    if (jetzt == nullptr || jetzt != vorher.geraet || m_main.AktDevInst == jetzt)
        return;
    // The event selected another device: commands and dialogs act on the device being edited
    // again, the one its windows show, and the status bar counts its inputs again (a new
    // instance, or one loaded or copied into, shows its own count there).
    m_main.AktDevInst = static_cast<TDeviceInstanzAz*>(jetzt);
    jetzt->SetFormVerw(FormVerw);
    m_main.setWindowTitle(QString::fromStdString(vorher.titel));
    SetAnwendungsTitel(vorher.anwendung);
    for (std::size_t i = 0; i < vorher.status.size(); ++i)
        m_main.SetStatusText(static_cast<int>(i), vorher.status[i]);
}

void TBearbeitung::AutoSaveFortsetzen() const
{
    // Offen() decides it: the timer runs only while an edit is open.
    DM->StartTimerAutoSave(Offen());
}

void TBearbeitung::Beenden(int32_t deviceId, bool zurueckgegeben)
{
    LOG_FKT("TBearbeitung::Beenden");
    // Everything the edit held is dropped, and the timer is stopped. Only a return that ETS took
    // removes the device from the recovery list.
    m_geraet = nullptr;
    m_basis.clear();
    m_andere.clear();
    m_offen.reset();
    DM->DataChanged = false;
    DM->StartTimerAutoSave(false);
    if (zurueckgegeben)
        m_main.RecoveryCheck(false, deviceId);
}

bool TBearbeitung::Sichern()
{
    LOG_FKT("TBearbeitung::Sichern");
    return Geraet() != nullptr && KopieSchreiben(true, true);
}

bool TBearbeitung::JetztSichern()
{
    LOG_FKT("TBearbeitung::JetztSichern");
    return Geraet() != nullptr && KopieSchreiben(false, true);
}

bool TBearbeitung::AutoSichern()
{
    LOG_FKT("TBearbeitung::AutoSichern");
    return Geraet() != nullptr && KopieSchreiben(false, false);
}

void TBearbeitung::EingabeUebernehmen()
{
    m_main.DeactivateActiveGridCell();
}

bool TBearbeitung::KopieSchreiben(bool unbeaufsichtigt, bool zelle)
{
    // During the save the edited device is AktDevInst, and the rollback restores the previous one
    // on every way out.
    const QScopedValueRollback aktuell(m_main.AktDevInst, static_cast<TDeviceInstanzAz*>(Geraet()));
    std::optional<TMessageBoxHook> vorher;
    // Unattended: an empty hook is installed in place of the current one. The scope guard puts the
    // old hook back even when the save throws.
    if (unbeaufsichtigt)
        vorher = SetMessageBoxHook({});
    const auto hookZurueck = qScopeGuard([&vorher] {
        if (vorher)
            SetMessageBoxHook(std::move(*vorher));
    });
    // What the person is typing belongs to the edit: it is taken as leaving the cell takes
    // it, so that the copy holds what the cell shows.
    if (zelle)
        EingabeUebernehmen();
    return m_main.SaveToFile("");
}

void TBearbeitung::Stoppen()
{
    LOG_FKT("TBearbeitung::Stoppen");
    if (Geraet() == nullptr)
        return;
    (void)KopieSchreiben(true, true);
    // Nobody returns: the edit ends with the program, its changes in the copy.
    Beenden(0, false);
}

void TBearbeitung::AnderesUebernehmen()
{
    const TEts2Cdi* ets = m_main.GetEts();
    // The capture is kept only if ETS kept the very event it was taken under. In every case the
    // pending capture is then dropped, so it is never taken over twice.
    if (m_offen && ets != nullptr && ets->KeptEvent() == m_offen->ereignis)
        m_andere[m_offen->deviceId] = std::move(m_offen->geraet);
    m_offen.reset();
}

bool TBearbeitung::AndereNachschreiben()
{
    LOG_FKT("TBearbeitung::AndereNachschreiben");
    AnderesUebernehmen();
    TEts2Cdi* ets = m_main.GetEts();
    const TDeviceInstanz* offen = Geraet();
    // Without ETS nothing can be written, so the result is true only when nothing waits.
    if (ets == nullptr)
        return m_andere.empty();
    for (const auto& [id, geraet] : m_andere)
        if ((offen == nullptr || offen->GetEtsDeviceId() != id) && !EtsGeraetSchreiben(id, geraet, *ets))
            return false;
    return true;
}

namespace {

using TFlagSetzen = int (TEts2Cdi::*)(std::int32_t, bool);
constexpr std::array<TFlagSetzen, 5> kFlagSetzen{&TEts2Cdi::SqlSetDeviceObjectReadFlag,
                                                 &TEts2Cdi::SqlSetDeviceObjectWriteFlag,
                                                 &TEts2Cdi::SqlSetDeviceObjectCommFlag,
                                                 &TEts2Cdi::SqlSetDeviceObjectTransFlag,
                                                 &TEts2Cdi::SqlSetDeviceObjectUpdateFlag};

std::array<int16_t, 5> Flags(const DAL_DEVICE_OBJECT& satz)
{
    return {satz.ReadFlag, satz.WriteFlag, satz.CommFlag, satz.TransmitFlag, satz.UpdateFlag};
}

} // namespace

std::optional<TBearbeitung::TEtsGeraet> TBearbeitung::EtsGeraetLesen(int32_t deviceId, TEts2Cdi& ets)
{
    TEtsGeraet geraet;
    const std::uint8_t* daten = nullptr;
    std::uint32_t laenge = 0;
    if (!ets.BlobRead(daten, laenge, deviceId))
        return std::nullopt;
    geraet.blob.assign(reinterpret_cast<const char*>(daten), laenge);
    // The first record is read with DAL_MODE_FIRST and the rest with DAL_MODE_NEXT until DAL_END.
    // Any other result fails the whole capture.
    for (int modus = DAL_MODE_FIRST;; modus = DAL_MODE_NEXT) {
        auto satz = std::make_unique<DAL_DEVICE_OBJECT>();
        const int gelesen = ets.DalGetDeviceObjectData(modus, DAL_NO_KEY, deviceId, satz.get());
        if (gelesen == DAL_END)
            break;
        if (gelesen != DAL_OK)
            return std::nullopt;
        // The record is packed: its id is read out, not bound to the map's key by reference.
        const std::int32_t id = satz->DeviceObjectId;
        geraet.objekte[id].flags = Flags(*satz);
    }
    // Links are read only after every object is known. One failed read drops the whole capture.
    for (auto& [id, objekt] : geraet.objekte) {
        const auto links = TDeviceInstanz::EtsObjektLinks(ets, id);
        if (!links)
            return std::nullopt;
        for (const auto& [sub, link] : *links)
            objekt.links[sub] = link.sendet;
    }
    return geraet;
}

bool TBearbeitung::EtsGeraetSchreiben(int32_t deviceId, const TEtsGeraet& geraet, TEts2Cdi& ets)
{
    // An empty blob is not written.
    if (!geraet.blob.empty()
        && !ets.BlobWrite(geraet.blob.data(), static_cast<std::uint32_t>(geraet.blob.size()), deviceId))
        return false;
    for (const auto& [id, objekt] : geraet.objekte) {
        auto satz = std::make_unique<DAL_DEVICE_OBJECT>();
        if (ets.DalGetDeviceObjectData(DAL_MODE_KEY, id, DAL_NO_KEY, satz.get()) != DAL_OK)
            return false;
        // A hidden object has neither flags nor links to set: its parameters, which ETS wrote
        // again, hide it as the event left it.
        if (satz->Visible == 0)
            continue;
        // Each flag is compared by truth only. For example, a stored 0 against a captured 2
        // differs, so the flag is set to true. A setter succeeds only when it returns 1.
        const std::array<int16_t, 5> ist = Flags(*satz);
        for (std::size_t i = 0; i < ist.size(); ++i)
            if ((ist[i] != 0) != (objekt.flags[i] != 0) && (ets.*kFlagSetzen[i])(id, objekt.flags[i] != 0) != 1)
                return false;
        auto links = TDeviceInstanz::EtsObjektLinks(ets, id);
        if (!links)
            return false;
        // Links that ETS has but the capture lacks are unlinked first. Then the captured links
        // that are missing are linked, with their sending mark.
        for (const auto& [sub, link] : *links)
            if (objekt.links.count(sub) == 0 && !ets.CoUnlinkObjectFromSubGroup(id, sub, true))
                return false;
        for (const auto& [sub, sendet] : objekt.links)
            if (links->count(sub) == 0 && ets.CoLinkObjectToSubGroup(id, sub, sendet ? 1 : 0, false, true, true) < 0)
                return false;
        // The links are read again so that the sending mark of every link, old or new, is
        // compared. at expects the sub groups to match the capture's by now.
        links = TDeviceInstanz::EtsObjektLinks(ets, id);
        if (!links)
            return false;
        for (const auto& [sub, link] : *links)
            if (link.sendet != objekt.links.at(sub) && ets.SqlSetSubGroupToObjectSendFlag(link.linkId, !link.sendet) != 1)
                return false;
    }
    return true;
}
