/*
 * Models one alarm-panel input as an editable tree node. It keeps the input's area kind, security
 * area, input type, text, detector type and active level, and stores them in the Param, Bool3 and
 * String4 slots of a TDatenStruktur record. For the device it turns them into a packed parameter
 * block plus a text. Changing the area through SetMelderBereich sets a matching security area and
 * resets the other settings, and ChangeVarianteAz moves the security area when the panel variant
 * lacks it. BuildInfoWindow draws only the rows the current area and type leave open; the grid
 * handlers write edits back, with FesteWerte forcing the fixed values after each change that
 * writes. The sorted room-text list is cached in static storage shared by every input.
 */
#include "tessarin/AzMelder.h"

#include "quillon/DatenManager.h"
#include "quillon/DatenStruktur.h"
#include "rastow/DrawGridSE.h"
#include "tamsel/Tamsel.h"
#include "tessarin/AzKnoten.h"
#include "tessarin/SprAz.h"
#include "vcl/StringList.h"
#include "win32/CodePage1252.h"
#include "win32/MessageBox.h"

#include <array>
#include <list>
#include <utility>

namespace {

// User texts whose ids the string table does not hold.
const char* const kNeuerEingang = "Neuer Eingang";
const char* const kEingang = "Eingang";
const char* const kCaptionSicherungsbereich = "Sicherungsbereich";
const char* const kCaptionEingangsTyp = "Eingangs-Typ";
const char* const kCaptionMelderText = "Melder-Text";
const char* const kCaptionMelderTyp = "Melder-Typ";
const char* const kCaptionAktivBei = "Eingang aktiv bei";
const char* const kMelderVerzoegert = "Melder verzögert";
const char* const kMelderSofort = "Melder sofort";
const char* const kSabotage = "Sabotage";
const char* const kSabotageSe = "Sabotage-Schalteinrichtung";
const char* const kStoerung = "Störung";
const char* const kVerschluss = "Verschluß";
const char* const kKontakt = "Kontakt";
const char* const kBewegung = "Bewegung";
const char* const kGlasbruch = "Glasbruch";
const char* const kFrageSaboSe =
    "Die Sabotage Schalteinrichtung ist in der Scharfschaltung zugeordnet. \n\r"
    "Soll diese Zuordnung gelöscht werden?";
const char* const kCaptionSaboSe = "Sabotage Schalteinrichtung";
const char* const kWarnungBereich =
    "Der parametrierte Sicherungs-Bereich des verdrahteten Melders\n\r"
    "existiert in der neuen Konfiguration nicht. Es wird der Bereich SB 1 eingestellt.";

// Area kinds (T_DB_EnumAzMelder::TEnumMelder).
constexpr int8_t kBereichFeuer = 0;
constexpr int8_t kBereichUeberfall = 1;
constexpr int8_t kBereichVerdrahtet = 2;
// Area kinds 3 to 6 are the security areas SB 1 to SB 4, so kind minus kBereichSb1 plus 1 gives
// the area number, as SetMelderBereich computes it.
constexpr int8_t kBereichSb1 = 3;
constexpr int8_t kBereichSb4 = 6;

// Security areas.
constexpr int8_t kSbFeuer = 5;
// These security-area values lie outside SB 1 to SB 4 and are taken by fire and hold-up inputs.
// ChangeVarianteAz returns false for them, and ArtFest fixes the type of a wired input in either
// of them.
constexpr int8_t kSbUeberfall = 6;

// Input types (MelderArt).
constexpr int8_t kArtVerzoegert = 0;
constexpr int8_t kArtSofort = 1;
constexpr int8_t kArtSabotage = 2;
constexpr int8_t kArtSabotageSe = 3;
constexpr int8_t kArtStoerung = 4;
// These values go into Param3 and into the lowest three bits of the parameter block, so each must
// stay below 8.
constexpr int8_t kArtVerschluss = 5;

// Requests about the sabotage inputs of the arming area's switching devices.
constexpr uint8_t kCodeSaboSeAnmelden = 7;
constexpr uint8_t kCodeSaboSeAbmelden = 8;
constexpr uint8_t kCodeSaboSeVerknuepft = 10;

// Parameter numbers.
constexpr int kBlockVerdrahtet = 4620;
constexpr int kTextVerdrahtet = 12611;
// A bus input's block and text numbers lie kParamAbstand apart per detector number;
// GetParameterNummern adds them to these bases.
constexpr int kBlockBasis = 3000;
constexpr int kTextBasis = 11001;
constexpr int kParamAbstand = 10;

// Gives the types the input-type combo offers for an area kind. Fire chooses between immediate and
// fault, hold-up between immediate and sabotage, and wired between immediate and delayed. Every
// other kind, the bus areas among them, gets the five types other than fault. Each entry pairs the
// shown text with the stored MelderArt value, so the combo's value, not its position, is what
// GridComboBoxChange reads back.
std::list<TComboWert> EingangsTypen(int8_t bereich)
{
    switch (bereich) {
    case kBereichFeuer:
        return {{kMelderSofort, kArtSofort}, {kStoerung, kArtStoerung}};
    case kBereichUeberfall:
        return {{kMelderSofort, kArtSofort}, {kSabotage, kArtSabotage}};
    case kBereichVerdrahtet:
        return {{kMelderSofort, kArtSofort}, {kMelderVerzoegert, kArtVerzoegert}};
    default:
        return {{kMelderSofort, kArtSofort},
                {kMelderVerzoegert, kArtVerzoegert},
                {kSabotage, kArtSabotage},
                {kSabotageSe, kArtSabotageSe},
                {kVerschluss, kArtVerschluss}};
    }
}

// True for the area kinds SB 1 to SB 4 (3 to 6); only these show the detector-type row, and only
// these have it cleared by FesteWerte.
bool IstBusBereich(int8_t bereich)
{
    return bereich >= kBereichSb1 && bereich <= kBereichSb4;
}

} // namespace

// A new input starts with the default text and owns the list that SetMelderTextListe fills for the
// text combo.
TAzMelder::TAzMelder(HWND owner, int32_t system, int32_t parent, std::string name, int32_t art)
    : TDataBasis(owner, system, parent, std::move(name), art),
      m_melderText(kNeuerEingang),
      m_melderTextListe(std::make_unique<TStringList>())
{
    LOG_FKT("TAzMelder::TAzMelder");
}

TAzMelder::~TAzMelder()
{
    LOG_FKT("TAzMelder::~TAzMelder");
}

int TAzMelder::GetQuickHelpIndexOffset() const
{
    LOG_FKT("TAzMelder::GetQuickHelpIndexOffset");
    return m_quickHelpIndex;
}

// Ignores the position flag. A wired input reads as text plus base name; any other input adds its
// number, so text Flur, number 3 and base name X give Flur - (Eingang 3 X).
std::string TAzMelder::GetName(bool /*mitPosition*/) const
{
    LOG_FKT("TAzMelder::GetName");
    const std::string basisName = TDataBasis::GetName(false);
    if (IstVerdrahtet())
        return m_melderText + " - " + basisName;
    return m_melderText + " - (" + kEingang + " " + std::to_string(m_melderNr) + " " + basisName
           + ")";
}

int TAzMelder::GetTyp()
{
    LOG_FKT("TAzMelder::GetTyp");
    return kTyp;
}

int TAzMelder::ListStyle()
{
    LOG_FKT("TAzMelder::ListStyle");
    return 1;
}

int TAzMelder::GetIcon()
{
    LOG_FKT("TAzMelder::GetIcon");
    return kIcon;
}

bool TAzMelder::AllowChild(int /*typ*/)
{
    LOG_FKT("TAzMelder::AllowChild");
    return false;
}

// The slots used here must match InitFromDB field by field; Paste reads the same slots from a
// copied record.
void TAzMelder::Write(TDatenStruktur& record)
{
    LOG_FKT("TAzMelder::Write");
    TDataBasis::Write(record);
    record.Param3 = m_melderArt;
    record.Param4 = m_sicherungsBereichMelder;
    record.Param5 = m_indexMelderText;
    record.Param6 = m_melderTyp;
    record.Param7 = m_melderReserve;
    record.Param8 = m_melderBereich;
    record.Param9 = m_melderNr;
    record.Bool3 = m_aktivBei;
    record.String4 = m_melderText;
}

bool TAzMelder::AllowDrop(TDataBasis* source)
{
    LOG_FKT("TAzMelder::AllowDrop");
    if (source != nullptr)
        (void)source->GetTyp();
    return false;
}

void TAzMelder::Drop(TDataBasis* source)
{
    LOG_FKT("TAzMelder::Drop");
    if (source != nullptr && source != this)
        (void)source->GetTyp();
}

void TAzMelder::InitFromDB(TDatenStruktur& record)
{
    LOG_FKT("TAzMelder::InitFromDB");
    TDataBasis::InitFromDB(record);
    m_melderArt = static_cast<int8_t>(record.Param3);
    m_sicherungsBereichMelder = static_cast<int8_t>(record.Param4);
    m_indexMelderText = record.Param5;
    m_melderTyp = static_cast<int8_t>(record.Param6);
    m_melderReserve = record.Param7;
    m_melderBereich = static_cast<int8_t>(record.Param8);
    m_melderNr = record.Param9;
    m_aktivBei = record.Bool3;
    m_melderText = record.String4;
}

// The base insertion only runs when AzKnoten::FindOwnType finds a record for this node; otherwise
// the call returns false without reaching it.
bool TAzMelder::Einfuegen(std::map<int, TDatenStruktur>& records)
{
    LOG_FKT("TAzMelder::Einfuegen");
    return AzKnoten::FindOwnType(*this, records) != nullptr && TDataBasis::Einfuegen(records);
}

// Takes its settings from the first record of this type among the pasted records. Once the
// filtered set exists, it is deleted on every path, so the first record is copied before
// DeleteChild. Security area, area kind and input number are not taken from the copy and keep
// their values. Type, text index, detector type, active level, reserve and text are overwritten
// only after the base Paste has run.
bool TAzMelder::Paste(TDatenManager<TDatenStruktur>* records, std::string& message)
{
    LOG_FKT("TAzMelder::Paste");
    const std::string fehlerText = GetName(true) + ":\n";
    const char* const ort = "TAzMelder::Paste";
    if (records == nullptr)
        throw E_DataBasis(3, fehlerText, ort);
    TDatenManager<TDatenStruktur>* kinder = records->Filter("Typ", GetTyp());
    if (kinder == nullptr)
        throw E_DataBasis(3, fehlerText, ort);
    if (kinder->GetCount() == 0) {
        records->DeleteChild(kinder);
        throw E_DataBasis(3, fehlerText, ort);
    }
    const TDatenStruktur* erster = kinder->GetFirst();
    const bool gefunden = erster != nullptr;
    const TDatenStruktur kopie = gefunden ? *erster : TDatenStruktur();
    records->DeleteChild(kinder);
    if (!gefunden)
        throw E_DataBasis(3, fehlerText, ort);

    const bool ergebnis = TDataBasis::Paste(records, message);
    m_melderArt = static_cast<int8_t>(kopie.Param3);
    m_indexMelderText = kopie.Param5;
    m_melderTyp = static_cast<int8_t>(kopie.Param6);
    m_aktivBei = kopie.Bool3;
    m_melderReserve = kopie.Param7;
    m_melderText = kopie.String4;
    return ergebnis;
}

// --- Data ----------------------------------------------------------------------------------

bool TAzMelder::IstVerdrahtet() const
{
    return m_melderBereich == kBereichVerdrahtet;
}

T_DB_EnumAzMelder::TEnumMelder TAzMelder::GetMelderBereich() const
{
    LOG_FKT("TAzMelder::GetMelderBereich");
    return static_cast<T_DB_EnumAzMelder::TEnumMelder>(m_melderBereich);
}

// Sets the area kind and its security area, then resets the type to immediate, sets the text
// index, detector type and reserve to 0, and turns the active level on. Bus kinds map to their
// area number, so kind 4 gives SB 2. A wired input gets SB 1 if the variant has it, else hold-up
// area 6. An unknown kind returns false after m_melderBereich is already set, and the other fields
// stay unchanged. The record is not written here.
bool TAzMelder::SetMelderBereich(T_DB_EnumAzMelder::TEnumMelder bereich)
{
    LOG_FKT("TAzMelder::SetMelderBereich");
    m_melderBereich = static_cast<int8_t>(bereich);
    switch (bereich) {
    case kBereichFeuer:
        m_sicherungsBereichMelder = kSbFeuer;
        break;
    case kBereichUeberfall:
        m_sicherungsBereichMelder = kSbUeberfall;
        break;
    case kBereichVerdrahtet:
        m_sicherungsBereichMelder = Exist_SB1(m_varianteAz) ? 1 : kSbUeberfall;
        break;
    case kBereichSb1:
    case kBereichSb1 + 1:
    case kBereichSb1 + 2:
    case kBereichSb4:
        m_sicherungsBereichMelder = static_cast<int8_t>(bereich - kBereichSb1 + 1);
        break;
    default:
        return false;
    }
    m_melderArt = kArtSofort;
    m_melderReserve = 0;
    m_indexMelderText = 0;
    m_melderTyp = 0;
    m_aktivBei = true;
    return true;
}

// Stores the new variant even when it returns false. It returns false for a security area outside
// 1 to 4, such as fire or hold-up, and then nothing is checked or written. Otherwise a missing
// area is replaced with a warning box, and the record is written in both cases.
bool TAzMelder::ChangeVarianteAz(uint32_t variante)
{
    LOG_FKT("TAzMelder::ChangeVarianteAz");
    m_varianteAz = variante;
    // The area the input moves to when the variant lacks its own. From SB 1 it goes to SB 2
    // although the warning names SB 1: only the variant without any area lacks SB 1.
    int8_t ersatz = 0;
    switch (m_sicherungsBereichMelder) {
    case 1:
        ersatz = Exist_SB1(variante) ? 0 : 2;
        break;
    case 2:
        ersatz = Exist_SB2(variante) ? 0 : 1;
        break;
    case 3:
        ersatz = Exist_SB3(variante) ? 0 : 1;
        break;
    case 4:
        ersatz = Exist_SB4(variante) ? 0 : 1;
        break;
    default:
        return false;
    }
    if (ersatz != 0) {
        m_sicherungsBereichMelder = ersatz;
        MessageBox(GetOwnerWindow(), kWarnungBereich, SprAz::Txt10049, MB_OK | MB_ICONWARNING);
    }
    AzKnoten::WriteRecord(*this);
    return true;
}

// Fills m_melderTextListe with the sorted, length-cut room texts plus this input's own text, and
// returns the own text's position in index for the combo to select.
void TAzMelder::SetMelderTextListe(int& index)
{
    LOG_FKT("TAzMelder::SetMelderTextListe");
    const std::array<const std::string*, 20> raeume = {
        &SprAz::Txt10051, &SprAz::Txt10052, &SprAz::Txt10053, &SprAz::Txt10054,
        &SprAz::Txt10055, &SprAz::Txt10056, &SprAz::Txt10057, &SprAz::Txt10058,
        &SprAz::Txt10059, &SprAz::Txt10060, &SprAz::Txt10061, &SprAz::Txt10062,
        &SprAz::Txt10063, &SprAz::Txt10064, &SprAz::Txt10065, &SprAz::Txt10066,
        &SprAz::Txt10067, &SprAz::Txt10068, &SprAz::Txt10069, &SprAz::Txt10070};
    // The room texts cut and sorted once for as long as the language texts stay as they are:
    // every page of an input draws them.
    static std::array<std::string, 20> quelle;
    static TStringList sortiert;
    static bool gemacht = false;
    // The cache is reused only after it was built once and every one of the 20 current language
    // texts still equals its copy; a single changed text rebuilds the whole sorted list.
    bool gleich = gemacht;
    for (std::size_t i = 0; i < raeume.size(); ++i)
        gleich = gleich && quelle[i] == *raeume[i];
    if (!gleich) {
        sortiert.Clear();
        for (std::size_t i = 0; i < raeume.size(); ++i) {
            quelle[i] = *raeume[i];
            std::string text = quelle[i];
            SetLengthTexte(text, kMaxTextLaenge);
            sortiert.Add(std::move(text));
        }
        sortiert.Sort();
        gemacht = true;
    }
    *m_melderTextListe = sortiert;
    (void)m_melderTextListe->AddSorted(m_melderText);
    index = m_melderTextListe->IndexOf(m_melderText);
}

void TAzMelder::SetMelderTextListe(TStringList* /*liste*/)
{
    LOG_FKT("TAzMelder::SetMelderTextListe");
}

// Cuts text to at most n characters as Utf8CharCount counts them, and a negative n is treated as
// 0. Text at or under the limit is left as it is.
void TAzMelder::SetLengthTexte(std::string& text, int n)
{
    LOG_FKT("TAzMelder::SetLengthTexte");
    if (n < 0)
        n = 0;
    if (Utf8CharCount(text) > static_cast<std::size_t>(n))
        text = Utf8Left(text, static_cast<std::size_t>(n));
}

// Ignores the area, adds one empty entry when a list is given, and always returns true.
bool TAzMelder::GetPhysAdrSe(T_DB_EnumAzMelder::TEnumMelder /*bereich*/, TStringList* liste)
{
    LOG_FKT("TAzMelder::GetPhysAdrSe");
    if (liste != nullptr)
        liste->Add(std::string());
    return true;
}

// --- Device parameters ---------------------------------------------------------------------

int32_t TAzMelder::MelderParameterblock(int32_t melderArt, int32_t sicherungsBereich,
                                        int32_t indexMelderText, int32_t melderTyp,
                                        bool aktivBei)
{
    LOG_FKT("TAzMelder::MelderParameterblock");
    // Packs the settings into 16 bits: type in bits 0 to 2, security area in 3 to 5, text index in
    // 6 to 12, detector type in 13 to 14 and active level in bit 15. Higher bits of each value are
    // masked off. Type 1, SB 2, text index 5, detector type 1 and active give 1 + 16 + 320 + 8192
    // + 32768 = 41297.
    return (melderArt & 0x7) | ((sicherungsBereich & 0x7) << 3) | ((indexMelderText & 0x7F) << 6)
           | ((melderTyp & 0x3) << 13) | ((aktivBei ? 1 : 0) << 15);
}

int32_t TAzMelder::GetMelderParameterblock() const
{
    LOG_FKT("TAzMelder::GetMelderParameterblock");
    return MelderParameterblock(m_melderArt, m_sicherungsBereichMelder, m_indexMelderText,
                                m_melderTyp, m_aktivBei);
}

// A wired input always uses the fixed wired numbers. A bus input with number 3 gets block 3000 +
// 10*3 = 3030 and text 11001 + 30 = 11031. A number outside kMinMelderNr to kMaxMelderNr gives
// false and leaves block and text as the caller set them.
bool TAzMelder::GetParameterNummern(int& block, int& text) const
{
    LOG_FKT("TAzMelder::GetParameterNummern");
    if (IstVerdrahtet()) {
        block = kBlockVerdrahtet;
        text = kTextVerdrahtet;
        return true;
    }
    if (m_melderNr < kMinMelderNr || m_melderNr > kMaxMelderNr)
        return false;
    block = kBlockBasis + kParamAbstand * m_melderNr;
    text = kTextBasis + kParamAbstand * m_melderNr;
    return true;
}

// Writes the block value and the text under this input's numbers. If the input has no numbers or
// the writer tests false, nothing is written. The text goes out while the writer is still in
// scope.
void TAzMelder::WriteParameter(int32_t block, const std::string& text)
{
    LOG_FKT("TAzMelder::WriteParameter");
    int blockNr = 0;
    int textNr = 0;
    if (!GetParameterNummern(blockNr, textNr)) {
        LOG_FKT("TAzMelder::WriteParameter: detector number without parameters, nothing written");
        return;
    }
    AzKnoten::TParamWriter writer(*this);
    if (!writer)
        return;
    writer.Set(blockNr, block);
    SetStringToDeviceParamData(static_cast<short>(textNr), text);
}

void TAzMelder::WriteDataToDb()
{
    LOG_FKT("TAzMelder::WriteDataToDb");
    WriteParameter(GetMelderParameterblock(), m_melderText);
}

// Writes a zero block and an empty text under the same numbers WriteDataToDb uses.
void TAzMelder::ClearDbParameter()
{
    LOG_FKT("TAzMelder::ClearDbParameter");
    WriteParameter(0, std::string());
}

void TAzMelder::SetStringToDeviceParamData(short number, const std::string& text)
{
    LOG_FKT("TAzMelder::SetStringToDeviceParamData");
    (void)AzKnoten::SetStringToDeviceParamData(*this, number, text);
}

uint32_t TAzMelder::SwapDword(uint32_t value)
{
    return AzKnoten::SwapDword(value);
}

// --- Grid ----------------------------------------------------------------------------------

void TAzMelder::AddRowComboBoxStyle(TDrawGridSE* grid, const std::string& caption, int row,
                                    const TStringList* entries, int selected,
                                    TComboBoxStyle style, bool flag, int help, bool append)
{
    LOG_FKT("TAzMelder::AddRowComboBoxStyle");
    if (grid == nullptr)
        return;
    const int rowHelp = RowHelp(help, row);
    const int gridRow = NextGridRow(grid, append);
    TCell cell;
    cell.Clear();
    cell.Kind = TCell::ckComboBox;
    cell.ComboStyle = style;
    cell.ComboFlag = flag;
    // Each entry's value is its position, so selected must be a list index, not a stored value.
    if (entries != nullptr) {
        for (int i = 0; i < entries->Count(); ++i)
            cell.Items.emplace_back(entries->Strings(i), i);
    }
    cell.SelectItem(selected);
    SetRowCells(grid, gridRow, caption, row, rowHelp, std::move(cell));
}

// Builds the rows in this order: security area for wired inputs, input type unless fixed, text,
// detector type for bus areas with a free type, and active level for non-wired inputs. The text
// row always appends. It is never the first row, because a wired input adds the area row first and
// a non-wired input cannot have a fixed type.
void TAzMelder::BuildInfoWindow(TDrawGridSE* grid, TListView* /*list*/, bool /*first*/,
                                int column, int row)
{
    LOG_FKT("TAzMelder::BuildInfoWindow");
    if (!AzKnoten::BeginInfoWindow(*this, grid))
        return;
    // The first row goes into the row Prepare left; every later one is appended.
    bool append = false;

    if (IstVerdrahtet()) {
        // Only the areas the panel variant has are offered, paired with their numbers 1 to 4, so
        // the combo selects by the value of m_sicherungsBereichMelder.
        std::list<TComboWert> bereiche;
        if (Exist_SB1(m_varianteAz))
            bereiche.emplace_back(SprAz::Txt10050, 1);
        if (Exist_SB2(m_varianteAz))
            bereiche.emplace_back(SprAz::Txt10088, 2);
        if (Exist_SB3(m_varianteAz))
            bereiche.emplace_back(SprAz::Txt10089, 3);
        if (Exist_SB4(m_varianteAz))
            bereiche.emplace_back(SprAz::Txt10090, 4);
        AddRowComboBox(grid, kCaptionSicherungsbereich, rowSicherungsBereich, bereiche,
                       m_sicherungsBereichMelder, 0, append);
        append = true;
    }

    // Drawing changes nothing: what the area and type leave no choice in is taken when they
    // change (FesteWerte).
    if (!ArtFest()) {
        AddRowComboBox(grid, kCaptionEingangsTyp, rowMelderArt, EingangsTypen(m_melderBereich),
                       m_melderArt, 0, append);
        append = true;
    }

    int textIndex = -1;
    SetMelderTextListe(textIndex);
    AddRowComboBoxStyle(grid, kCaptionMelderText, rowMelderText, m_melderTextListe.get(),
                        textIndex, csDropDown, false, 0, true);
    append = true;

    if (IstBusBereich(m_melderBereich)) {
        if (!TypFest()) {
            TStringList typen;
            typen.Add(kKontakt);
            typen.Add(kBewegung);
            typen.Add(kGlasbruch);
            AddRowComboBox(grid, kCaptionMelderTyp, rowMelderTyp, &typen, m_melderTyp, 0, append);
        }
    }

    // The active-level combo selects by index 0 or 1, which is how GridComboBoxChange reads it
    // back.
    if (!IstVerdrahtet()) {
        TStringList pegel;
        pegel.Add("0");
        pegel.Add("1");
        AddRowComboBox(grid, kCaptionAktivBei, rowAktivBei, &pegel, m_aktivBei ? 1 : 0, 0, append);
    }

    AzKnoten::EndInfoWindow(*this, column, row);
}

// Keeps the arming area's sabotage registration in step after the type changed from alt to
// m_melderArt. Leaving the sabotage-switching-device type first asks whether the input is linked.
// If it is, the user must agree; a refusal restores alt and returns false before any
// deregistration. Entering that type registers the input. From that type to immediate: check,
// maybe ask, deregister. From immediate to that type: register only.
bool TAzMelder::SaboSeAbgleich(int8_t alt)
{
    LOG_FKT("TAzMelder::SaboSeAbgleich");
    // Each request carries this input's number in Wert4 and its security area in Wert5.
    auto anfrage = [this](uint8_t code) {
        TUserDeviceRequest request = AzKnoten::MakeRequest(*this, code);
        request.Wert4 = m_melderNr;
        request.Wert5 = m_sicherungsBereichMelder;
        return AzKnoten::SendRequest(*this, request);
    };
    if (alt == kArtSabotageSe) {
        bool loeschen = true;
        if (anfrage(kCodeSaboSeVerknuepft) != 0)
            loeschen = MessageBox(GetOwnerWindow(), kFrageSaboSe, kCaptionSaboSe,
                                  MB_YESNO | MB_ICONQUESTION)
                       == IDYES;
        if (!loeschen) {
            m_melderArt = alt;
            return false;
        }
        (void)anfrage(kCodeSaboSeAbmelden);
    }
    if (m_melderArt == kArtSabotageSe)
        (void)anfrage(kCodeSaboSeAnmelden);
    return true;
}

// Compares before assigning, so an unchanged choice sets no flags. Area and type rows read the
// combo's stored value; detector-type and active-level rows read its position.
void TAzMelder::GridComboBoxChange(TObject* sender, TCell& cell, int column, int row)
{
    LOG_FKT("TAzMelder::GridComboBoxChange");
    if (sender == nullptr)
        return;
    AzKnoten::TGridEditFlags flags;
    int32_t wert = 0;
    switch (cell.RowNr) {
    case rowSicherungsBereich:
        if (AzKnoten::ComboValue(sender, wert) && wert != m_sicherungsBereichMelder) {
            m_sicherungsBereichMelder = static_cast<int8_t>(wert);
            flags.Write = flags.Refresh = true;
        }
        break;
    case rowMelderArt:
        if (AzKnoten::ComboValue(sender, wert) && wert != m_melderArt) {
            const int8_t alt = m_melderArt;
            m_melderArt = static_cast<int8_t>(wert);
            // Also after the user kept the old type: the record and the grid show it again.
            flags.Write = flags.Refresh = true;
            (void)SaboSeAbgleich(alt);
        }
        break;
    case rowMelderText: {
        std::string text;
        if (!AzKnoten::ComboText(sender, text) || text == m_melderText)
            break;
        // A rejected or too-long text only refreshes the grid, so the combo shows the old text
        // again.
        if (Utf8CharCount(text) > static_cast<std::size_t>(kMaxTextLaenge)) {
            MessageBox(GetOwnerWindow(), SprAz::Txt10354, SprAz::Txt10179, MB_OK);
            flags.Refresh = true;
        } else if (!AzKnoten::AcceptTypedText(*this, text)) {
            flags.Refresh = true;
        } else {
            m_melderText = std::move(text);
            flags.Write = flags.OtherViews = true;
        }
        break;
    }
    case rowMelderTyp:
        if (AzKnoten::ComboIndex(sender, wert) && wert != m_melderTyp) {
            m_melderTyp = static_cast<int8_t>(wert);
            flags.Write = flags.OtherViews = true;
        }
        break;
    case rowAktivBei:
        if (AzKnoten::ComboIndex(sender, wert) && (wert != 0) != m_aktivBei) {
            m_aktivBei = wert != 0;
            flags.Write = flags.OtherViews = true;
        }
        break;
    default:
        break;
    }
    // FesteWerte runs before FinishGridEdit so the forced values are part of what gets written;
    // choosing sabotage on a bus input, for example, sets the detector type to 0.
    if (flags.Write)
        FesteWerte();
    AzKnoten::FinishGridEdit(*this, flags, column, row);
}

// A wired input in the fire or hold-up security area (5 or 6) has no type choice: BuildInfoWindow
// hides the row and FesteWerte sets immediate.
bool TAzMelder::ArtFest() const
{
    return IstVerdrahtet() && (m_sicherungsBereichMelder == kSbFeuer || m_sicherungsBereichMelder == kSbUeberfall);
}

// Sabotage, sabotage-switching-device and lock inputs have no detector-type choice.
bool TAzMelder::TypFest() const
{
    return m_melderArt == kArtSabotage || m_melderArt == kArtSabotageSe || m_melderArt == kArtVerschluss;
}

// Changes fields only and leaves writing to the caller: type immediate when ArtFest holds,
// detector type 0 on a bus area when TypFest holds, and active level on for a wired input.
void TAzMelder::FesteWerte()
{
    if (ArtFest())
        m_melderArt = kArtSofort;
    if (IstBusBereich(m_melderBereich) && TypFest())
        m_melderTyp = 0;
    if (IstVerdrahtet())
        m_aktivBei = true;
}

// Leaving the text combo rebuilds its items, so a newly typed text appears at its sorted place and
// is selected. A set refresh mark is cleared here and turned into an update of the other views.
void TAzMelder::GridExitCell(TDrawGridSE* grid, TObject* sender, TCell& cell, int column, int row)
{
    LOG_FKT("TAzMelder::GridExitCell");
    if (grid == nullptr || sender == nullptr)
        return;
    AzKnoten::TGridEditFlags flags;
    if (sender->ClassName() == "TDrawGridSEComboBox" && cell.RowNr == rowMelderText) {
        int index = -1;
        SetMelderTextListe(index);
        cell.Items.clear();
        for (int i = 0; i < m_melderTextListe->Count(); ++i)
            cell.Items.emplace_back(m_melderTextListe->Strings(i), i);
        cell.SelectItem(index);
        // The tree shows the text.
        flags.Tree = true;
    }
    if (GetRefreshMark()) {
        ClearRefreshMark();
        flags.OtherViews = true;
    }
    AzKnoten::FinishGridEdit(*this, flags, column, row);
}

// Writes the record as it stands for any spin change with a sender; no cell value is read.
void TAzMelder::GridSpinEditChange(TObject* sender, TCell& /*cell*/, int /*column*/, int /*row*/)
{
    LOG_FKT("TAzMelder::GridSpinEditChange");
    if (sender != nullptr)
        AzKnoten::WriteRecord(*this);
}

// Only a cell whose Data is a TAzMelder triggers write and refresh; any other cell just finishes
// the edit.
void TAzMelder::GridEllipseClick(TObject* /*sender*/, TCell& cell, int column, int row)
{
    LOG_FKT("TAzMelder::GridEllipseClick");
    AzKnoten::TGridEditFlags flags;
    if (dynamic_cast<TAzMelder*>(cell.Data) != nullptr)
        flags.Write = flags.Refresh = true;
    AzKnoten::FinishGridEdit(*this, flags, column, row);
}

void TAzMelder::GridEditChange(TObject* /*sender*/, TCell& /*cell*/, int /*column*/, int /*row*/)
{
    LOG_FKT("TAzMelder::GridEditChange");
}

void TAzMelder::GridSpinEditOverflow(TDrawGridSE* /*grid*/, TObject* /*sender*/, TCell& /*cell*/,
                                     int /*column*/, int /*row*/, double /*value*/)
{
    LOG_FKT("TAzMelder::GridSpinEditOverflow");
}

void TAzMelder::GridSpinEditUnderflow(TDrawGridSE* /*grid*/, TObject* /*sender*/,
                                      TCell& /*cell*/, int /*column*/, int /*row*/,
                                      double /*value*/)
{
    LOG_FKT("TAzMelder::GridSpinEditUnderflow");
}

void TAzMelder::GridExit(TDrawGridSE* /*grid*/, TObject* /*sender*/, TCell& /*cell*/,
                         int /*column*/, int /*row*/)
{
    LOG_FKT("TAzMelder::GridExit");
}
