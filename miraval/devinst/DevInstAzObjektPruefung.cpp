// TDeviceInstanzAz: the gate's judgement of the communication objects. An object record must
// be what the program's object creation makes from ETS's answer for its parameter value, with
// only what a person or ETS changes afterwards taken from the file (its name, its flags, its
// links, its sending address); its continuation records must be chained as the object writes them. ETS is
// asked in one write burst that is never stored, once per parameter value.

#include "miraval/devinst/DevInstAz.h"

#include "miraval/devinst/DevInstAz_p.h"
#include "miraval/dienste/Spredit.h"
#include "kestrin/EtsTransaction.h"
#include "morrow/EtsDeviceParam.h"
#include "quillon/EtsObjekt.h"

#include <algorithm>
#include <map>
#include <vector>
#include <utility>

namespace {

using TStore = TDatenManager<TDatenStruktur>;

constexpr int kTypFolgeSatz = 2;

// The name of the first field in which the two records differ; empty when they are equal.
std::string Unterschied(const TDatenStruktur& soll, const TDatenStruktur& ist)
{
    if (soll.Name != ist.Name)
        return "Name";
    if (soll.Typ != ist.Typ || soll.Parent != ist.Parent || soll.System != ist.System)
        return "Typ/Parent/System";
    if (soll.Next != ist.Next)
        return "Next";
    for (int n = 1; n <= TDatenStruktur::kParamCount; ++n)
        if (soll.Param(n) != ist.Param(n))
            return "Param" + std::to_string(n);
    for (int n = 1; n <= TDatenStruktur::kBoolCount; ++n)
        if (soll.Bool(n) != ist.Bool(n))
            return "Bool" + std::to_string(n);
    for (int n = 1; n <= TDatenStruktur::kStringCount; ++n)
        if (soll.String(n) != ist.String(n))
            return "String" + std::to_string(n);
    return soll == ist ? std::string() : "Handle";
}

// The object as it stands in the record, to be made by the program from ETS's entry: ETS's
// entry from the record's own values (what the conversion of a file replaces is judged by ETS
// after it, not here).
tagDAL_OBJECT_INFO EintragAusSatz(const TDatenStruktur& record)
{
    tagDAL_OBJECT_INFO eintrag;
    eintrag.Name = record.Name;
    eintrag.ObjectId = record.Param3;
    eintrag.DeviceObjectId = record.Param10;
    eintrag.ObjectNumber = record.Param4;
    eintrag.EtsValue = record.Param5;
    eintrag.ObjectKind = static_cast<int8_t>(record.Param7);
    eintrag.ObjectType = static_cast<int16_t>(record.Param8 - 1);
    return eintrag;
}

// The position the program gives an object below that node, beyond its number.
int32_t ObjektPositionOffset(const TDatenStruktur& knoten)
{
    // The new-input code places an input's object below the input's own rows.
    return knoten.Typ == AzTyp::Melder ? kMelderObjektOffset : 0;
}

// The first field of the object record that is not what the program makes from ETS's entry;
// empty when every field is.
std::string ObjektSatzPruefen(const TDatenStruktur& record, const tagDAL_OBJECT_INFO& eintrag, int32_t positionOffset)
{
    std::unique_ptr<TEtsObjekt> neu =
        TDeviceInstanz::NeuesObjekt(nullptr, record.System, record.Parent, eintrag, positionOffset,
                    static_cast<int16_t>(record.Param16), record.Param17);
    // What a person or ETS changes after the object was made: its flags (the grid's rows and
    // ETS's, the direction following them), its links and sending address, its limit (judged
    // with the links). ETS's value the program keeps in two ways (ETS's value when it makes
    // the object, the parameter's id when it converts a copy): nothing reads it.
    neu->TObjektBasis::SetFlags(record.Bool4, record.Bool5, record.Bool7, record.Bool6, record.Bool8,
                                neu->GetObjektFlag(TObjektBasis::ofStatus), false);
    TDatenStruktur soll;
    neu->Write(soll);
    soll.Handle = record.Handle;
    // An input's object is named after the input, whose name a person types.
    soll.Name = record.Name;
    soll.Next = record.Next;
    soll.Param5 = record.Param5;
    soll.Param13 = record.Param13;
    soll.Param14 = record.Param14;
    soll.Param15 = record.Param15;
    soll.Param19 = record.Param19;
    soll.Bool10 = record.Bool10;
    return Unterschied(soll, record);
}

// The first field of the object's links or continuation records that is not as the object
// writes them; empty when all are.
std::string ObjektKettePruefen(const TStore& store, const TDatenStruktur& kopf, const std::vector<int32_t>& kette)
{
    // The links as the object reads them (each once, a sub-group link with an id, an internal
    // link with a handle), then written back as the object writes them: the first of each list
    // in the head, link i of both in continuation record i, each record named after the head.
    std::vector<std::pair<int32_t, int32_t>> gruppen;
    std::vector<int32_t> intern;
    auto lies = [&](const TDatenStruktur& satz) {
        if (satz.Param14 > 0 && std::none_of(gruppen.begin(), gruppen.end(),
                                             [&satz](const auto& link) { return link.first == satz.Param14; }))
            gruppen.emplace_back(satz.Param14, satz.Param15 & 0xFFFF);
        if (satz.Param19 > 0 && std::find(intern.begin(), intern.end(), satz.Param19) == intern.end())
            intern.push_back(satz.Param19);
    };
    lies(kopf);
    for (int32_t glied : kette)
        lies(store.Records().at(glied));
    auto schreibe = [&](TDatenStruktur& satz, std::size_t i) {
        satz.Param14 = i < gruppen.size() ? gruppen[i].first : 0;
        satz.Param15 = i < gruppen.size() ? gruppen[i].second : 0;
        satz.Param19 = i < intern.size() ? intern[i] : 0;
    };
    TDatenStruktur erster = kopf;
    schreibe(erster, 0);
    if (std::string feld = Unterschied(erster, kopf); !feld.empty())
        return feld;
    const std::size_t anzahl = std::max(gruppen.size(), intern.size());
    if (kette.size() + 1 != std::max<std::size_t>(anzahl, 1))
        return "Next";
    for (std::size_t i = 1; i < anzahl; ++i) {
        const TDatenStruktur& glied = store.Records().at(kette[i - 1]);
        TDatenStruktur soll;
        soll.Handle = glied.Handle;
        soll.Typ = kTypFolgeSatz;
        soll.Name = "Next from " + kopf.Name + " " + std::to_string(kopf.Handle);
        soll.Parent = kopf.Handle;
        soll.System = kopf.System;
        soll.Next = i + 1 < anzahl ? store.Records().at(kette[i]).Handle : 0;
        schreibe(soll, i);
        if (std::string feld = Unterschied(soll, glied); !feld.empty())
            return feld;
    }
    return {};
}

// The objects ETS shows for the parameter at that value: as it holds them when the parameter
// has the value already (what the program's object creation reads too), else as the written
// value shows them. ETS's answer code.
int Gezeigt(TEtsDeviceParam* zugriff, int16_t parameter, int32_t wert, std::vector<tagDAL_OBJECT_INFO>& gezeigt)
{
    if (zugriff == nullptr)
        return ETS_PARAM_ERROR;
    int32_t jetzt = 0;
    if (zugriff->GetDeviceParamData(parameter, jetzt, gezeigt) == ETS_PARAM_OK && jetzt == wert)
        return ETS_PARAM_OK;
    return zugriff->SetDeviceParamData(parameter, wert, gezeigt);
}

} // namespace

std::string TDeviceInstanzAz::ObjekteGegenEts(const TDatenManager<TDatenStruktur>& store,
                                              const std::map<int32_t, int32_t>& schluessel,
                                              const std::vector<int32_t>& objekte, TKonfigLeser leser)
{
    if (objekte.empty())
        return {};
    // Which objects a parameter's value shows, ETS tells only when the value is written: the
    // values are tried in a burst that is never stored (inside ETS's editing period, a part of
    // it that is undone), each value once. Without a burst ETS cannot be asked, and the file
    // is not taken unchecked.
    TEtsDeviceParam* zugriff = GetEtsDeviceParam();
    TEtsTransaction probe(GetEts());
    if (!probe.IsOpen())
        return Spredit::Txt9233;
    std::map<std::pair<int32_t, int32_t>, std::pair<int, std::vector<tagDAL_OBJECT_INFO>>> antworten;
    for (int32_t key : objekte) {
        const TDatenStruktur& kopf = store.Records().at(key);
        auto [antwort, neu] = antworten.try_emplace({kopf.Param16, kopf.Param17});
        auto& [code, gezeigt] = antwort->second;
        if (neu)
            code = Gezeigt(zugriff, static_cast<int16_t>(kopf.Param16), kopf.Param17, gezeigt);
        const auto eintrag = std::find_if(gezeigt.begin(), gezeigt.end(), [&kopf](const tagDAL_OBJECT_INFO& e) {
            return e.ObjectNumber == kopf.Param4;
        });
        if (code != ETS_PARAM_OK || eintrag == gezeigt.end())
            return Spredit::Txt9216 + "\n" + ObjektText(kopf);
        // Stored as the node keeps them: the size code plus one, the kind as a signed byte.
        if (kopf.Param8 != eintrag->ObjectType + 1 || static_cast<int8_t>(kopf.Param7) != eintrag->ObjectKind)
            return Spredit::Txt9227 + "\n" + ObjektText(kopf);
        // ETS's ids of the object: the opening keeps them; a file's the conversion replaces.
        tagDAL_OBJECT_INFO soll = *eintrag;
        if (leser != TKonfigLeser::Laden) {
            soll.ObjectId = kopf.Param3;
            soll.DeviceObjectId = kopf.Param10;
        }
        const TDatenStruktur& knoten = store.Records().at(schluessel.at(kopf.Parent));
        if (std::string feld = ObjektSatzPruefen(kopf, soll, ObjektPositionOffset(knoten)); !feld.empty())
            return Spredit::Txt9216 + "\n" + ObjektText(kopf) + "\n" + feld;
    }
    return {};
}

std::string TDeviceInstanzAz::ObjektOhneEtsPruefen(const TDatenManager<TDatenStruktur>& store,
                                                   const std::map<int32_t, int32_t>& schluessel, int32_t key,
                                                   const std::vector<int32_t>& kette)
{
    const TDatenStruktur& record = store.Records().at(key);
    const TDatenStruktur& knoten = store.Records().at(schluessel.at(record.Parent));
    if (std::string feld = ObjektSatzPruefen(record, EintragAusSatz(record), ObjektPositionOffset(knoten));
        !feld.empty())
        return Spredit::Txt9237 + "\n" + ObjektText(record) + "\n" + feld;
    if (std::string feld = ObjektKettePruefen(store, record, kette); !feld.empty())
        return Spredit::Txt9215 + "\n" + ObjektText(record) + "\n" + feld;
    return {};
}
