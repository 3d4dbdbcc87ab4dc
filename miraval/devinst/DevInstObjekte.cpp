// TDeviceInstanz: the communication objects that the device's display-order parameters show
// in ETS. Writing such a parameter makes ETS show or hide device objects; the instance makes
// or deletes the matching TEtsObjekt nodes, and checks the whole device against ETS on request.

#include "miraval/devinst/DevInst.h"

#include "miraval/devinst/EditorHost.h"
#include "miraval/dienste/Spredit.h"
#include "kestrin/Ets2Cdi.h"
#include "morrow/EtsDeviceParam.h"
#include "pellam/DataBasis.h"
#include "pellam/EibHandle.h"
#include "quillon/CursorHourGlass.h"
#include "quillon/EtsObjekt.h"
#include "quillon/VireoGrpAdrSub.h"
#include "tamsel/Tamsel.h"
#include "win32/MessageBox.h"

#include <algorithm>
#include <new>

namespace {

// The progress dialog of the check, closed on every way out.
class TPruefFortschritt {
public:
    // The dialog starts over 0 to 3, the three fixed steps that EtsObjektCheck always takes.
    explicit TPruefFortschritt(TEditorHost& host) : m_host(host)
    {
        m_host.StartDlgProgress(Spredit::Txt9029, Spredit::Txt9151, 0, m_maximum, 1);
    }
    // Because the destructor stops the dialog, any return or exception out of the owning scope
    // closes it.
    ~TPruefFortschritt() { m_host.StopDlgProgress(); }
    TPruefFortschritt(const TPruefFortschritt&) = delete;
    TPruefFortschritt& operator=(const TPruefFortschritt&) = delete;

    // Pre-increments, so the first step shows position 1 of the range.
    void Schritt(const std::string& text = {}) { m_host.SetDlgProgress(++m_position, text); }
    // More steps to go: the dialog is started again over the larger range where it stood.
    void Erweitern(int schritte, const std::string& text)
    {
        // Example: 3 steps and 5 object numbers give a maximum of 8. Restarting the dialog resets
        // its position, so the next line sets it back to m_position.
        m_maximum += schritte;
        m_host.StartDlgProgress(Spredit::Txt9029, text, 0, m_maximum, 1);
        m_host.SetDlgProgress(m_position, text);
    }

private:
    TEditorHost& m_host;
    int m_position = 0;
    int m_maximum = 3;
};

} // namespace

// Gives the Name alone when Text is empty, otherwise "Name [Text]".
std::string TDeviceInstanz::ObjektName(const tagDAL_OBJECT_INFO& eintrag)
{
    return eintrag.Text.empty() ? eintrag.Name : eintrag.Name + " [" + eintrag.Text + "]";
}

// Only the result code decides; the parameter and value arguments are ignored.
bool TDeviceInstanz::CheckObjectParamResult(int code, int16_t, int32_t) const
{
    LOG_FKT("TDeviceInstanz::CheckObjectParamResult");
    return code == ETS_PARAM_OK;
}

// Reads the parameter's current value and the objects ETS shows for it. If that value is at least
// 1 and equal to wert, only the missing nodes are made. Otherwise the shown objects' nodes are
// deleted, wert is written, and nodes are made for the objects ETS shows then. Gives false when
// there is no ETS access, an ETS call fails, the delete is refused or a node cannot be made.
bool TDeviceInstanz::AddEtsObjectByDisplayOrder(int16_t parameter, int32_t wert, int32_t offset, TDataBasis* parent,
                                                bool askBeforeDelete)
{
    LOG_FKT("TDeviceInstanz::AddEtsObjectByDisplayOrder");
    TCursorHourGlass sanduhr;
    TEtsDeviceParam* zugriff = GetEtsDeviceParam();
    if (zugriff == nullptr)
        return false;
    int32_t alterWert = 0;
    std::vector<tagDAL_OBJECT_INFO> eintraege;
    if (!CheckObjectParamResult(zugriff->GetDeviceParamData(parameter, alterWert, eintraege), parameter, alterWert))
        return false;

    // Objects are shown when ETS listed any for the current value.
    const bool gezeigt = !eintraege.empty();
    if (gezeigt) {
        if (alterWert >= 1 && alterWert == wert) {
            // Nothing to write; but the nodes may be gone (a new structure clears them all) while
            // ETS still shows the objects, and an object without node cannot be linked.
            std::vector<tagDAL_OBJECT_INFO> ohneKnoten;
            for (const tagDAL_OBJECT_INFO& eintrag : eintraege)
                if (GetObjectFromDeviceObjectId(eintrag.DeviceObjectId) == nullptr)
                    ohneKnoten.push_back(eintrag);
            return ohneKnoten.empty() || CreateObjects(ohneKnoten, offset, parameter, wert, parent);
        }
        // DeleteObjektInstanzen asks before deleting only while the import flag is set, so
        // askBeforeDelete decides whether a linked object prompts the question; afterwards the
        // flag is set to true.
        SetImportFlag(askBeforeDelete);
        if (!DeleteObjektInstanzen(eintraege))
            return false;
        SetImportFlag(true);
    }
    // Nothing shown and the value 0: there is nothing to write and nothing to make.
    if (!gezeigt && wert == 0)
        return true;
    // Cleared so that the list holds only what SetDeviceParamData returns for the new value.
    eintraege.clear();
    if (!CheckObjectParamResult(zugriff->SetDeviceParamData(parameter, wert, eintraege), parameter, wert))
        return false;
    return CreateObjects(eintraege, offset, parameter, wert, parent);
}

// Makes one TEtsObjekt per entry: it gets a handle, is registered in the list and the tree, and
// takes its flags from ETS. It stops at the first failure and keeps the objects made before it. An
// empty list gives true even when parent is null.
bool TDeviceInstanz::CreateObjects(const std::vector<tagDAL_OBJECT_INFO>& eintraege, int32_t offset,
                                   int16_t parameter, int32_t wert, TDataBasis* parent)
{
    LOG_FKT("TDeviceInstanz::CreateObjects");
    for (const tagDAL_OBJECT_INFO& eintrag : eintraege) {
        if (parent == nullptr || !m_eibHandle)
            return false;
        // The device's system takes precedence; the parent's is used only when there is no device.
        const int32_t system = m_device != nullptr ? m_device->GetSystem() : parent->GetSystem();
        std::unique_ptr<TEtsObjekt> neu;
        try {
            neu = NeuesObjekt(m_host.GetHandle(), system, parent->GetHandle(), eintrag, offset, parameter, wert);
        } catch (const std::bad_alloc&) {
            return false;
        }
        neu->KonvertHandle(m_eibHandle.get());
        // KonvertHandle draws the handle from m_eibHandle; a handle of 0 or less means none could
        // be given.
        if (neu->GetHandle() <= 0)
            return false; // no handle left
        TEtsObjekt* objekt = neu.get();
        // The unique_ptr moves into the list, so only the raw pointer kept before the move stays
        // usable here.
        SetPointer2List(std::move(neu));
        // The lookup must find this very object under its handle, otherwise the registration is
        // taken as failed.
        if (FindHandle(objekt->GetHandle()) != objekt)
            return false;
        m_host.AddChildNode2Data(m_formVerw, parent, objekt, true);
        parent->DatenAbgleich(true, false);
        // The flags as ETS holds them: a new object left at its defaults would write those into
        // ETS at the next restore or import.
        objekt->DatenAbgleich(true, false);
        // The node was made before the flags were set, with the image of an object without
        // direction: every window shows the object's image now.
        SendMessage(m_host.GetHandle(), UM_AktualisiereKnoten, reinterpret_cast<WPARAM>(objekt), 0);
        // The object is written into its record only when a record exists for it.
        if (TDatenStruktur* record = GetDatenSatz(objekt))
            objekt->Write(*record);
    }
    return true;
}

std::unique_ptr<TEtsObjekt> TDeviceInstanz::NeuesObjekt(HWND owner, int32_t system, int32_t parent,
                                                        const tagDAL_OBJECT_INFO& eintrag, int32_t offset,
                                                        int16_t parameter, int32_t wert)
{
    // The entry's size code 0-15 is stored plus one; ETS's value rides in Param5.
    auto neu = std::make_unique<TEtsObjekt>(owner, system, parent, ObjektName(eintrag), eintrag.ObjectId,
                                            eintrag.DeviceObjectId, eintrag.ObjectNumber, eintrag.EtsValue, parameter,
                                            wert, static_cast<T_DB_EnumEtsObjekt::TEnumEtsObjektArt>(eintrag.ObjectKind),
                                            static_cast<TEnumObjectType>(eintrag.ObjectType + 1),
                                            static_cast<T_DB_EnumObjektBasis::TEnumIOTyp>(eintrag.IoType), parameter, 0);
    // Passes the flag-access values the object starts with, before DatenAbgleich reads the flags
    // from ETS.
    neu->SetFlagZugriff(true, true, true, true, false, false);
    // Example: object number 4 with offset 100 gives position 104.
    static_cast<TDataBasis*>(neu.get())->SetPosId(eintrag.ObjectNumber + offset);
    return neu;
}

// Collects the distinct nodes first and asks at most once, so a refusal returns false before
// anything has been deleted. It asks only when the import flag is set, the reset flag is not, and
// the node is linked. Entries without a node are skipped.
bool TDeviceInstanz::DeleteObjektInstanzen(const std::vector<tagDAL_OBJECT_INFO>& eintraege)
{
    LOG_FKT("TDeviceInstanz::DeleteObjektInstanzen");
    std::vector<TObjektBasis*> objekte;
    bool gefragt = false;
    for (const tagDAL_OBJECT_INFO& eintrag : eintraege) {
        TObjektBasis* objekt = GetObjectFromDeviceObjectId(eintrag.DeviceObjectId);
        if (objekt == nullptr || std::find(objekte.begin(), objekte.end(), objekt) != objekte.end())
            continue;
        if (!gefragt && GetImportFlag() && !GetResetFlag() && CheckObjectVerbunden(objekt)) {
            gefragt = true;
            if (Meldung(Spredit::Txt9012, Spredit::Txt9013, MB_YESNO | MB_ICONQUESTION) != IDYES)
                return false;
        }
        objekte.push_back(objekt);
    }
    // Group links and the tree node are removed before the node leaves the list, since those steps
    // still use the object.
    for (TObjektBasis* objekt : objekte) {
        UnLinkAllSubGroups(objekt);
        m_host.DeleteNode(m_formVerw, objekt);
        // With its continuation records: they would stay behind as records of no object.
        DeleteDatenSatzAndNext(objekt);
        DeletePointerFromList(objekt);
    }
    return true;
}

// Writes *wert into ETS through SetDeviceParamData and appends the existing nodes of the objects
// shown for it; out is not cleared first.
bool TDeviceInstanz::GetEtsObjectByDisplayOrder(int16_t parameter, int32_t* wert, std::list<TObjektBasis*>& out)
{
    LOG_FKT("TDeviceInstanz::GetEtsObjectByDisplayOrder");
    TCursorHourGlass sanduhr;
    TEtsDeviceParam* zugriff = GetEtsDeviceParam();
    if (zugriff == nullptr || wert == nullptr)
        return false;
    std::vector<tagDAL_OBJECT_INFO> eintraege;
    if (!CheckObjectParamResult(zugriff->SetDeviceParamData(parameter, *wert, eintraege), parameter, *wert))
        return false;
    for (const tagDAL_OBJECT_INFO& eintrag : eintraege)
        if (TObjektBasis* objekt = GetObjectFromDeviceObjectId(eintrag.DeviceObjectId))
            out.push_back(objekt);
    return true;
}

// Scans the sub groups for the given address word. id takes the ETS id of each match, so it can
// change even when the call returns false. A match whose type is -1 or objektTyp - 1 counts as
// found; for objektTyp 3 that is type 2. Any other type fills fehler and stops with false.
bool TDeviceInstanz::KonvertEtsGAId(int32_t& id, uint16_t wort, std::string& fehler, int objektTyp)
{
    LOG_FKT("TDeviceInstanz::KonvertEtsGAId");
    GetEtsGruppenAdressen();
    bool gefunden = false;
    for (const auto& [etsId, node] : m_subGroups) {
        // Only the low 16 bits of the full address are compared.
        if (static_cast<uint16_t>(node->GetKomplettGrpAdr()) != wort)
            continue;
        id = node->GetEtsId();
        const int typ = node->GetSubAdrTyp();
        if (typ == -1 || typ == objektTyp - 1) {
            gefunden = true;
            continue;
        }
        fehler = Spredit::Txt9026 + "\n" + GetGroupAddressString(wort, IsDreiEbenen()) + "\n" + Spredit::Txt9164;
        return false;
    }
    return gefunden;
}

// Lists each parameter with a value above 0 whose object number resolves but has no node, paired
// with that number.
std::vector<std::pair<DAL_DEVICE_PARAM, int32_t>>
TDeviceInstanz::ParameterOhneObjekt(const std::vector<DAL_DEVICE_PARAM>& parameter,
                                    const std::vector<DAL_DEVICE_OBJECT>& objekte)
{
    std::vector<std::pair<DAL_DEVICE_PARAM, int32_t>> ohne;
    for (const DAL_DEVICE_PARAM& p : parameter) {
        int32_t nummer = 0;
        if (p.Value > 0 && GetObjectNrFromParameterId(p.CommObjectKey, p.Value, objekte, nummer) &&
            GetObjectFromObjectNr(nummer) == nullptr)
            ohne.emplace_back(p, nummer);
    }
    return ohne;
}

// Checks the stored ETS objects against ETS in two passes. Object numbers that no shown parameter
// covers are reported as errors. Parameters that show an object without a node are switched off. A
// summary box follows, and the result is always true.
bool TDeviceInstanz::EtsObjektCheck()
{
    LOG_FKT("TDeviceInstanz::EtsObjektCheck");
    enum class TStand { keiner, korrigiert, fehler };
    TStand stand = TStand::keiner;
    {
        // The progress dialog lives in this inner scope, so it is closed before the summary box
        // appears.
        TPruefFortschritt fortschritt(m_host);
        fortschritt.Schritt(Spredit::Txt9030);

        TDatenManager<TDatenStruktur> store;
        (void)CopyStrukturDatenToDB(&store, nullptr);
        std::vector<int32_t> nummern;
        for (const auto& [key, record] : store.Filter("Typ", TEtsObjekt::kTyp)->Records())
            nummern.push_back(record.Param4);
        std::sort(nummern.begin(), nummern.end());
        nummern.erase(std::unique(nummern.begin(), nummern.end()), nummern.end());
        std::vector<DAL_DEVICE_PARAM> parameter;
        std::vector<DAL_DEVICE_OBJECT> objekte;
        CreateEtsDBList(parameter, objekte);
        fortschritt.Erweitern(static_cast<int>(nummern.size()), Spredit::Txt9031);
        fortschritt.Schritt(Spredit::Txt9031);

        // The configuration's objects that ETS does not show: nothing here can repair them.
        for (int32_t nummer : nummern) {
            bool vorhanden = false;
            // Tries size codes 0 to 15 until one maps to a parameter whose value is above 0.
            for (int8_t typ = 0; typ <= 15 && !vorhanden; ++typ) {
                int32_t objectId = 0;
                int32_t deviceObjectId = 0;
                int32_t parameterId = 0;
                if (!GetEtsIdFromObjNr(parameter, objekte, nummer, typ, objectId, deviceObjectId, parameterId))
                    continue;
                vorhanden = std::any_of(parameter.begin(), parameter.end(), [parameterId](const DAL_DEVICE_PARAM& p) {
                    return p.DeviceParamId == parameterId && p.Value > 0;
                });
            }
            if (!vorhanden) {
                Meldung(Spredit::Txt9033 + std::to_string(nummer) + "\n\n" + Spredit::Txt9034, Spredit::Txt9003,
                        MB_ICONERROR);
                stand = TStand::fehler;
            }
            fortschritt.Schritt();
        }

        // ETS objects shown by a parameter whose object the configuration does not hold are
        // switched off.
        fortschritt.Schritt();
        for (const auto& [p, nummer] : ParameterOhneObjekt(parameter, objekte)) {
            const std::string text = Spredit::Txt9032 + std::to_string(nummer);
            TEts2Cdi* ets = GetEts();
            // Without ETS the answer is 0 and takes the error branch.
            const int antwort =
                ets != nullptr ? ets->CoSetDeviceParameterValueLong(p.DeviceParamId, 0, false, false) : 0;
            // Answers 1 and 2 both count as switched off.
            if (antwort == 1 || antwort == 2) {
                Meldung(text + "\n\n" + Spredit::Txt9035, Spredit::Txt9029, MB_ICONWARNING);
                // An error found before stays the outcome: it was not repaired.
                if (stand == TStand::keiner)
                    stand = TStand::korrigiert;
            } else {
                Meldung(text + "\n\n" + Spredit::Txt9034, Spredit::Txt9003, MB_ICONERROR);
                stand = TStand::fehler;
            }
        }
    }
    switch (stand) {
    case TStand::keiner:
        Meldung(Spredit::Txt9036, Spredit::Txt9029, MB_OK);
        break;
    case TStand::korrigiert:
        Meldung(Spredit::Txt9037, Spredit::Txt9029, MB_ICONWARNING);
        break;
    case TStand::fehler:
        Meldung(Spredit::Txt9034, Spredit::Txt9029, MB_ICONERROR);
        break;
    }
    return true;
}
