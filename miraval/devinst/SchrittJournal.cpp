/*
 * Notes one step's changes to an instance's record maps, blob and CompData, and undoes them.
 * Beginnen opens a step. While it is open, Geaendert, Eingefuegt and Entfernt append entries,
 * until Geleert takes the maps over whole. Zurueck walks the entries backwards, then calls
 * Beenden.
 */
#include "miraval/devinst/SchrittJournal.h"

#include <iterator>
#include <utility>

void TSchrittJournal::Beginnen()
{
    // A new step starts with no entries or kept values left from the one before.
    Beenden();
    m_offen = true;
}

void TSchrittJournal::Beenden()
{
    m_offen = false;
    m_eintraege.clear();
    m_gesehen.clear();
    m_geleert.reset();
    m_blob.reset();
    m_compData.reset();
}

void TSchrittJournal::Eingefuegt(TDatenMap& daten, TDatenMap::iterator satz)
{
    if (m_offen && !m_geleert)
        m_eintraege.push_back({TArt::Eingefuegt, &daten, satz, &satz->second, {}, nullptr, 0});
}

void TSchrittJournal::Entfernt(TDatenMap& daten, TDatenMap::iterator satz)
{
    if (!m_offen || m_geleert)
        return;
    // The follower's iterator and address are taken now, because satz is invalid once the caller
    // erases it.
    const auto danach = std::next(satz);
    m_eintraege.push_back({TArt::Entfernt, &daten, danach, &satz->second, satz->second,
                           danach == daten.end() ? nullptr : &danach->second, satz->first});
}

void TSchrittJournal::Geleert(TSystemMap& alle)
{
    if (!m_offen || m_geleert)
        return;
    m_geleert = std::move(alle);
    // A moved-from map need not be empty, so it is cleared to leave the caller empty maps.
    alle.clear();
}

void TSchrittJournal::Zurueck(TSystemMap& alle, std::string& blob, std::string& compData)
{
    // What the step made after the maps were emptied goes whole; the maps as they were then
    // hold every record noted before.
    if (m_geleert)
        alle = std::move(*m_geleert);
    // Maps the old address of a record that Entfernt put back to its new iterator, so that older
    // entries about that record find it again.
    std::unordered_map<const TDatenStruktur*, TDatenMap::iterator> neu;
    const auto finde = [&neu](const TDatenStruktur* adresse, TDatenMap::iterator satz) {
        const auto it = neu.find(adresse);
        return it != neu.end() ? it->second : satz;
    };
    for (auto e = m_eintraege.rbegin(); e != m_eintraege.rend(); ++e) {
        switch (e->art) {
        case TArt::Geaendert:
            if (const auto it = neu.find(e->adresse); it != neu.end())
                it->second->second = std::move(e->wert);
            else
                *e->adresse = std::move(e->wert);
            break;
        case TArt::Eingefuegt:
            e->daten->erase(finde(e->adresse, e->satz));
            neu.erase(e->adresse);
            break;
        case TArt::Entfernt: {
            // Before the record that followed it: the map holds again what it held right
            // after the removal, in which that one was its neighbour.
            const auto vor = e->danach != nullptr ? finde(e->danach, e->satz) : e->daten->end();
            neu[e->adresse] = e->daten->emplace_hint(vor, e->schluessel, std::move(e->wert));
            break;
        }
        }
    }
    if (m_blob)
        blob = std::move(*m_blob);
    if (m_compData)
        compData = std::move(*m_compData);
    // Stops noting, so the restoring itself is not noted.
    Beenden();
}
