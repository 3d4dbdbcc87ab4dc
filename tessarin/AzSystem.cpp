/*
 * Holds the alarm centre's root settings: the variant code, the three times, the bus-voltage
 * behaviour and the event-memory depth. The record Write stores is what InitFromDB reads back, and
 * WriteDataToDb turns the same members into ETS parameters. The grid rows built by BuildInfoWindow
 * feed the handlers below, which change the members and then hand over to
 * AzKnoten::FinishGridEdit. A variant change goes through two editor requests: the editor's dialog
 * stores the chosen code straight into m_varianteAz while the request runs, so the node has to
 * compare against a saved copy afterwards.
 */
#include "tessarin/AzSystem.h"

#include "quillon/DatenStruktur.h"
#include "rastow/DrawGridSE.h"
#include "rastow/QmSpinEdit.h"
#include "tamsel/Tamsel.h"
#include "tessarin/AzKnoten.h"
#include "tessarin/SprAz.h"
#include "vcl/StringList.h"
#include "win32/MessageBox.h"

#include <array>
#include <utility>

namespace {

constexpr int kQuickHelpIndex = 1;
constexpr int kIcon = 29;
constexpr int kListStyle = 1;

constexpr int kParamVariante = 10070;
constexpr int kParamFlag = 10060;
constexpr int kParamImpuls = 10110;
constexpr int kParamScharfQuittierung = 10120;
constexpr int kParamUnscharfQuittierung = 10130;
constexpr int kParamBusspannung = 10010;
constexpr int kParamEreignisspeicher = 10140;

// User texts the string table does not hold.
constexpr const char* kTxtVariante = "Konfiguration der Sicherungsbereiche";
constexpr const char* kTxtImpuls = "Impuls Scharf-/Unscharf-Signal [s]";
constexpr const char* kTxtScharfQuittierung = "Scharf-Quittierungszeit [s]";
constexpr const char* kTxtUnscharfQuittierung = "Unscharf-Quittierungszeit [s]";
constexpr const char* kTxtBusspannung = "Busspannungswiederkehr";
constexpr const char* kTxtLetzterZustand = "Letzter Zustand";
constexpr const char* kTxtAlleSsbUnscharf = "Alle SSB unscharf";
constexpr const char* kTxtFrageVariante =
    "Soll die Konfiguration der Sicherungsbereiche wirklich geändert werden?\n\r"
    "Durch die Änderung werden Sicherungsbereiche mit allen untergeordneten\n\r"
    "Eingängen gelöscht.";
constexpr const char* kTxtFehlerVariante =
    "Fehler beim umschalten der Konfiguration.\n\rPlug-In muss neu gestartet werden";

// Pairs a variant code with its display text; GetTextVarianteAz and GetVarianten both walk the
// table in order.
struct TVarianteText {
    uint32_t code;
    const char* text; // null: the string table's "Konfiguration 1"
};

// The known variant codes; every other code has no text.
constexpr std::array<TVarianteText, 15> kVarianten = {{
    {0x00000000u, nullptr},
    {0x11330000u, "Konfiguration 2.1"},
    {0x113344CCu, "Konfiguration 2.2"},
    {0x110044CCu, "Konfiguration 3.1"},
    {0x112244CCu, "Konfiguration 3.2"},
    {0x11000000u, "Konfiguration 4.1"},
    {0x11220000u, "Konfiguration 4.2"},
    {0x11224400u, "Konfiguration 4.3"},
    {0x11224488u, "Konfiguration 4.4"},
    {0x11000098u, "Konfiguration 5.1"},
    {0x112200B8u, "Konfiguration 5.2"},
    {0x112244F8u, "Konfiguration 5.3"},
    {0x112244B8u, "Konfiguration 6"},
    {0x11004498u, "Konfiguration 7.1"},
    {0x11224498u, "Konfiguration 7.2"},
}};

// Event-memory depth by the number of security areas (index 1 to 4).
constexpr std::array<uint8_t, 5> kTiefeJeBereiche = {0, 255, 160, 106, 80};

// The class-name check runs before the cast, so any other control returns null and the overflow
// and underflow handlers leave it untouched.
TQmSpinEdit* SpinEditor(TObject* sender)
{
    if (sender == nullptr || sender->ClassName() != "TQmSpinEdit")
        return nullptr;
    return dynamic_cast<TQmSpinEdit*>(sender);
}

} // namespace

TAzSystem::TAzSystem(HWND owner, int32_t system, int32_t parent, std::string name,
                     int32_t deviceId, int32_t deviceValue, int32_t art)
    : TVireoEtsDevice(owner, system, parent, std::move(name), deviceId, deviceValue, art),
      m_quickHelpIndex(kQuickHelpIndex)
{
    LOG_FKT("TAzSystem::TAzSystem");
}

TAzSystem::~TAzSystem()
{
    LOG_FKT("TAzSystem::~TAzSystem");
}

int TAzSystem::GetQuickHelpIndexOffset() const
{
    return m_quickHelpIndex;
}

std::string TAzSystem::GetName(bool) const
{
    LOG_FKT("TAzSystem::GetName");
    // mitPosition is ignored; the base is always asked for the name without position.
    return TVireoEtsDevice::GetName(false);
}

int TAzSystem::GetTyp()
{
    return kTyp;
}

int TAzSystem::ListStyle()
{
    return kListStyle;
}

int TAzSystem::GetIcon()
{
    return kIcon;
}

bool TAzSystem::AllowChild(int)
{
    return false;
}

bool TAzSystem::AllowDrop(TDataBasis* source)
{
    LOG_FKT("TAzSystem::AllowDrop");
    if (source != nullptr)
        (void)source->GetTyp();
    // Every drop is refused, whatever the source's type.
    return false;
}

void TAzSystem::Drop(TDataBasis* source)
{
    LOG_FKT("TAzSystem::Drop");
    if (source != nullptr && source != this)
        (void)source->GetTyp();
}

void TAzSystem::Write(TDatenStruktur& record)
{
    LOG_FKT("TAzSystem::Write");
    TVireoEtsDevice::Write(record);
    record.Param7 = static_cast<int32_t>(m_varianteAz);
    // Any nonzero flag is stored as true and loads back as 1.
    record.Bool3 = m_flag != 0;
    record.Param9 = m_impuls;
    record.Param10 = m_scharfQuittierung;
    record.Param11 = m_unscharfQuittierung;
    record.Bool4 = m_busspannung != 0;
    record.Param12 = m_ereignisspeichertiefe;
}

void TAzSystem::InitFromDB(TDatenStruktur& record)
{
    LOG_FKT("TAzSystem::InitFromDB");
    TVireoEtsDevice::InitFromDB(record);
    m_varianteAz = static_cast<uint32_t>(record.Param7);
    m_flag = record.Bool3 ? 1 : 0;
    m_impuls = record.Param9;
    m_scharfQuittierung = record.Param10;
    m_unscharfQuittierung = record.Param11;
    // Write stored m_busspannung != 0, so any nonzero behaviour comes back as ebAlleSsbUnscharf
    // (1).
    m_busspannung = record.Bool4 ? ebAlleSsbUnscharf : ebLetzterZustand;
    // Only the low byte survives, e.g. a stored 416 loads as 160.
    m_ereignisspeichertiefe = static_cast<uint8_t>(record.Param12);
}

void TAzSystem::BuildInfoWindow(TDrawGridSE* grid, TListView*, bool, int column, int row)
{
    LOG_FKT("TAzSystem::BuildInfoWindow");
    // When BeginInfoWindow fails, no rows are added and EndInfoWindow is not called.
    if (!AzKnoten::BeginInfoWindow(*this, grid))
        return;
    // A code missing from kVarianten shows an empty text in this row.
    AddRowEllipse(grid, kTxtVariante, kRowVariante, GetTextVarianteAz(m_varianteAz), 0, false);
    AddRowSpinEdit(grid, kTxtImpuls, kRowImpuls, m_impulsMax, m_impulsMin, m_impulsStep,
                   m_impuls, 0, true);
    AddRowSpinEdit(grid, kTxtScharfQuittierung, kRowScharfQuittierung, m_scharfQuittierungMax,
                   m_scharfQuittierungMin, m_scharfQuittierungStep, m_scharfQuittierung, 0,
                   true);
    AddRowSpinEdit(grid, kTxtUnscharfQuittierung, kRowUnscharfQuittierung,
                   m_unscharfQuittierungMax, m_unscharfQuittierungMin,
                   m_unscharfQuittierungStep, m_unscharfQuittierung, 0, true);
    // The insertion order makes combo position 0 and 1 equal to ebLetzterZustand and
    // ebAlleSsbUnscharf, so the index can be stored directly.
    TStringList busspannung;
    busspannung.Add(kTxtLetzterZustand);
    busspannung.Add(kTxtAlleSsbUnscharf);
    AddRowComboBox(grid, kTxtBusspannung, kRowBusspannung, &busspannung, m_busspannung, 0, true);
    AzKnoten::EndInfoWindow(*this, column, row);
}

bool TAzSystem::Einfuegen(std::map<int, TDatenStruktur>& records)
{
    LOG_FKT("TAzSystem::Einfuegen");
    // The && short-circuits, so the base inserts only when a record of this node's own type is
    // found.
    return AzKnoten::FindOwnType(*this, records) != nullptr
           && TVireoEtsDevice::Einfuegen(records);
}

void TAzSystem::SetParamVarianteAz(uint32_t variante)
{
    LOG_FKT("TAzSystem::SetParamVarianteAz");
    m_varianteAz = variante;
}

std::string TAzSystem::GetTextVarianteAz(uint32_t variante)
{
    LOG_FKT("TAzSystem::GetTextVarianteAz");
    for (const TVarianteText& v : kVarianten) {
        // Code 0 carries no text of its own and yields the string table's entry instead.
        if (v.code == variante)
            return v.text != nullptr ? std::string(v.text) : SprAz::Txt10001;
    }
    return {};
}

std::vector<uint32_t> TAzSystem::GetVarianten()
{
    std::vector<uint32_t> codes;
    for (const TVarianteText& v : kVarianten)
        codes.push_back(v.code);
    return codes;
}

void TAzSystem::SetEreignisspeichertiefe(int bereiche)
{
    LOG_FKT("TAzSystem::SetEreignisspeichertiefe");
    // Index 0 of the table is never read; e.g. 3 areas gives 106, while 0 or 5 leave the depth
    // unchanged.
    if (bereiche >= 1 && bereiche <= 4)
        m_ereignisspeichertiefe = kTiefeJeBereiche[static_cast<std::size_t>(bereiche)];
}

void TAzSystem::WriteDataToDb()
{
    LOG_FKT("TAzSystem::WriteDataToDb");
    AzKnoten::TParamWriter writer(*this);
    if (!writer)
        return;
    // The cast keeps the bit pattern of the code, matching what Write stores in Param7.
    writer.Set(kParamVariante, static_cast<int32_t>(m_varianteAz));
    writer.Set(kParamFlag, m_flag);
    writer.Set(kParamImpuls, m_impuls);
    writer.Set(kParamScharfQuittierung, m_scharfQuittierung);
    writer.Set(kParamUnscharfQuittierung, m_unscharfQuittierung);
    writer.Set(kParamBusspannung, m_busspannung);
    writer.Set(kParamEreignisspeicher, m_ereignisspeichertiefe);
}

void TAzSystem::GridComboBoxChange(TObject* sender, TCell& cell, int column, int row)
{
    LOG_FKT("TAzSystem::GridComboBoxChange");
    AzKnoten::TGridEditFlags flags;
    int32_t index = 0;
    if (cell.RowNr == kRowBusspannung && AzKnoten::ComboIndex(sender, index)
        && index != m_busspannung) {
        // The index can only be 0 or 1 here, since the combo was filled with those two entries.
        m_busspannung = static_cast<int8_t>(index);
        flags.Write = flags.OtherViews = true;
    }
    // Called on every change event; the flags are set only when the behaviour actually changed.
    AzKnoten::FinishGridEdit(*this, flags, column, row);
}

void TAzSystem::GridEditChange(TObject*, TCell&, int, int)
{
    LOG_FKT("TAzSystem::GridEditChange");
}

void TAzSystem::GridSpinEditChange(TObject*, TCell&, int, int)
{
    LOG_FKT("TAzSystem::GridSpinEditChange");
}

void TAzSystem::GridSpinEditOverflow(TDrawGridSE*, TObject* sender, TCell&, int, int, double)
{
    LOG_FKT("TAzSystem::GridSpinEditOverflow");
    if (TQmSpinEdit* spin = SpinEditor(sender)) {
        // Setting Position first and then copying it into Value leaves both at the limit, e.g. a
        // typed 300 becomes 255.
        spin->Position = spin->Max;
        spin->Value = spin->Position;
    }
}

void TAzSystem::GridSpinEditUnderflow(TDrawGridSE*, TObject* sender, TCell&, int, int, double)
{
    LOG_FKT("TAzSystem::GridSpinEditUnderflow");
    if (TQmSpinEdit* spin = SpinEditor(sender)) {
        spin->Position = spin->Min;
        spin->Value = spin->Position;
    }
}

void TAzSystem::GridExitCell(TDrawGridSE* grid, TObject* sender, TCell& cell, int column,
                             int row)
{
    LOG_FKT("TAzSystem::GridExitCell");
    // Without a grid or sender nothing happens, not even FinishGridEdit.
    if (grid == nullptr || sender == nullptr)
        return;
    int32_t* ziel = nullptr;
    // Only the three spin rows have a target; any other row returns before FinishGridEdit.
    switch (cell.RowNr) {
    case kRowImpuls:
        ziel = &m_impuls;
        break;
    case kRowScharfQuittierung:
        ziel = &m_scharfQuittierung;
        break;
    case kRowUnscharfQuittierung:
        ziel = &m_unscharfQuittierung;
        break;
    default:
        return;
    }
    AzKnoten::TGridEditFlags flags;
    int32_t value = 0;
    // When no value can be read from the editor, the member stays as it was and FinishGridEdit
    // gets empty flags.
    if (AzKnoten::SpinValue(sender, value)) {
        *ziel = value;
        flags.Write = flags.OtherViews = true;
    }
    AzKnoten::FinishGridEdit(*this, flags, column, row);
}

void TAzSystem::GridExit(TDrawGridSE*, TObject*, TCell&, int, int)
{
    LOG_FKT("TAzSystem::GridExit");
}

void TAzSystem::GridEllipseClick(TObject*, TCell& cell, int column, int row)
{
    LOG_FKT("TAzSystem::GridEllipseClick");
    if (cell.RowNr != kRowVariante)
        return;
    // The copy is needed because the dialog request can overwrite m_varianteAz while it runs.
    const uint32_t alt = m_varianteAz;
    // The editor's dialog stores a confirmed choice through SetParamVarianteAz; its answer
    // says nothing, so the node compares codes.
    TUserDeviceRequest request = AzKnoten::MakeRequest(*this, kCodeVarianteDialog);
    (void)AzKnoten::SendRequest(*this, request);
    const uint32_t neu = m_varianteAz;
    // A cancelled dialog, or picking the same code again, ends here with nothing written.
    if (neu == alt)
        return;

    if (MessageBox(GetOwnerWindow(), kTxtFrageVariante, kTxtVariante,
                   MB_YESNO | MB_ICONQUESTION)
        != IDYES) {
        // The dialog has already stored the new code, so a no must restore the old one.
        m_varianteAz = alt;
        return;
    }

    // The same request again: the editor removes the areas the new code lacks and answers
    // in Wert4 how many security areas the new code has.
    request.Code = kCodeVarianteAendern;
    // The request built for the dialog is reused; only the code and Wert8 change.
    request.Wert8 = static_cast<int32_t>(neu);
    // An answer of 0 means the editor refused the change; m_varianteAz keeps the new code and the
    // depth is not updated.
    if (AzKnoten::SendRequest(*this, request) == 0) {
        MessageBox(GetOwnerWindow(), kTxtFehlerVariante, SprAz::Txt10179, MB_OK);
        return;
    }
    // The depth follows the area count the editor answered, e.g. 2 areas gives 160; a count
    // outside 1..4 leaves the depth unchanged.
    SetEreignisspeichertiefe(request.Wert4);
    AzKnoten::TGridEditFlags flags;
    // Align and Refresh are set on top of Write because the editor may have removed areas.
    flags.Write = flags.Align = flags.Refresh = true;
    AzKnoten::FinishGridEdit(*this, flags, column, row);
}
