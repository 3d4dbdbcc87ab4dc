#pragma once
// What a person's step changed of an instance's records, blob and CompData, so that a step
// that is taken back puts back only those: each record notes its value at the first access
// that may change it, each record made or removed is noted in its turn, and the blob and the
// CompData are kept as they were at their first change. Undone in the reverse order, the
// records stand in their maps in their old order again (a removed record goes back before the
// one that followed it), which the container they are written to keeps.

#include "quillon/DatenStruktur.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

class TSchrittJournal {
public:
    // The instance's record maps (TDeviceInstanz::TDatenMap, TSystemMap).
    using TDatenMap = std::multimap<int32_t, TDatenStruktur>;
    using TSystemMap = std::map<int32_t, TDatenMap>;

    // Begins noting (what was noted before is forgotten); Beenden forgets and stops.
    void Beginnen();
    void Beenden();
    bool Offen() const { return m_offen; }

    // Before a record may change through the pointer or iterator given out: its value now,
    // at the first time in the step.
    void Geaendert(TDatenStruktur& satz)
    {
        if (m_offen && !m_geleert && m_gesehen.insert(&satz).second)
            m_eintraege.push_back({TArt::Geaendert, nullptr, {}, &satz, satz, nullptr, {}});
    }
    // A record entered into daten.
    void Eingefuegt(TDatenMap& daten, TDatenMap::iterator satz);
    // Before the record is erased from daten.
    void Entfernt(TDatenMap& daten, TDatenMap::iterator satz);
    // Before every record goes (the maps emptied): the maps are taken over whole; what
    // happens to the new ones is not noted, they go whole at a take-back.
    void Geleert(TSystemMap& alle);
    // Before the blob or the CompData is replaced: kept as it is (moved out; the caller
    // assigns the new value).
    void BlobAendern(std::string& blob)
    {
        if (m_offen && !m_blob)
            m_blob = std::move(blob);
    }
    void CompDataAendern(std::string& compData)
    {
        if (m_offen && !m_compData)
            m_compData = std::move(compData);
    }

    // Puts the maps, the blob and the CompData back as they were when the step began and
    // stops noting. Pointers and iterators into the maps that were given out since are no
    // longer valid (removed records come back elsewhere), and so are any that the instance
    // keeps of its own (its index by handle).
    void Zurueck(TSystemMap& alle, std::string& blob, std::string& compData);

private:
    enum class TArt { Geaendert, Eingefuegt, Entfernt };
    // A record is named by its address when noted, and by its iterator while it lives; one
    // that a take-back puts back in its map is found again by the address it had (neu).
    struct TEintrag {
        TArt art;
        TDatenMap* daten;               // Eingefuegt, Entfernt: its map
        TDatenMap::iterator satz;       // Eingefuegt: the record; Entfernt: the one that followed it
        TDatenStruktur* adresse;        // the record
        TDatenStruktur wert;            // Geaendert: the old value; Entfernt: the record
        const TDatenStruktur* danach;   // Entfernt: the record that followed it (null: none)
        int32_t schluessel;             // Entfernt: its key
    };
    bool m_offen = false;
    std::vector<TEintrag> m_eintraege;
    std::unordered_set<const TDatenStruktur*> m_gesehen;
    std::optional<TSystemMap> m_geleert;
    std::optional<std::string> m_blob, m_compData;
};
