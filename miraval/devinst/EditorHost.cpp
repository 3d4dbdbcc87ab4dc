// TStillerHost: the host without an editor around it.

#include "miraval/devinst/EditorHost.h"

namespace {
// Each Dlg* method here returns this value, because none of them shows a dialog.
constexpr int kKeinDialog = -1;
} // namespace

// There is no window, so messages sent to the host's handle reach none.
HWND TStillerHost::GetHandle() const
{
    return nullptr;
}
TEts2Cdi* TStillerHost::GetEts() const
{
    return nullptr;
}
std::string TStillerHost::GetIniFile() const
{
    return {};
}
std::string TStillerHost::GetProgrammOrdner() const
{
    return {};
}
std::string TStillerHost::GetSicherungsPfad(int32_t) const
{
    return {};
}
int TStillerHost::GetGrpAdrLevel() const
{
    // Always answers three group-address levels.
    return 3;
}
void TStillerHost::SetStatusText(int, const std::string&) {}
void TStillerHost::UpdateObjektAnzahl(int, int) {}
void TStillerHost::ShowDetailMessageBox(const std::string&, const std::string&, const std::string&,
                                        const std::string&, int, const std::string&, UINT)
{
}
// The progress methods do nothing, so TPruefFortschritt runs without a visible dialog.
void TStillerHost::StartDlgProgress(const std::string&, const std::string&, int, int, int) {}
void TStillerHost::SetDlgProgress(int, const std::string&) {}
void TStillerHost::StopDlgProgress() {}
void TStillerHost::StartDlgProgressAbbrechbar(const std::string&, const std::string&, int, int, LPARAM) {}
void TStillerHost::ProcessMessages() {}
bool TStillerHost::GetStatusOnCopyDevice() const
{
    return false;
}
TFormVerw* TStillerHost::GetActiveFormVerv() const
{
    return nullptr;
}
TDataBasis* TStillerHost::GetSelTreeData() const
{
    return nullptr;
}
void TStillerHost::FormVerwNeuAufbauen(TDeviceInstanz&) {}
// No tree node is added and the answer is false; CreateObjects does not check this result.
bool TStillerHost::AddChildNode2Data(TFormVerw*, TDataBasis*, TDataBasis*, bool)
{
    return false;
}
void TStillerHost::DeleteNode(TFormVerw*, TDataBasis*) {}
void TStillerHost::UpdateTreeNamesAndIcon(TFormVerw*) {}
void TStillerHost::BeginTreeUpdate(TFormVerw*) {}
void TStillerHost::EndTreeUpdate(TFormVerw*) {}
TDataBasis* TStillerHost::GetGrpAdrOrdner() const
{
    return nullptr;
}
// No node is made; the answer is false.
bool TStillerHost::MakeNode(TDataBasis*, TDataBasis*)
{
    return false;
}
// Makes no group-address nodes.
void TStillerHost::CreateGroupAddressNodes(TDataBasis*, TDataBasis*, TDataBasis*) {}
int TStillerHost::DlgDefinitionAlarmzentrale(uint32_t&, const std::string&)
{
    return kKeinDialog;
}
int TStillerHost::DlgAnzeige(const std::string&, const std::string&, int32_t&, uint32_t)
{
    return kKeinDialog;
}
int TStillerHost::DlgSelPhysAdrSe(TPhysAdrEintrag&, const std::list<TPhysAdrEintrag>&, const std::list<int32_t>&)
{
    return kKeinDialog;
}
int TStillerHost::DlgMelderHinzufuegen(const std::string&, int32_t&, int32_t)
{
    return kKeinDialog;
}
int TStillerHost::DlgSelGrpAddr(TObjektBasis&, std::vector<TObjektBasis::RecGrpAdrId>&,
                                const std::map<int32_t, TVireoGrpAdrSub*>&, int)
{
    return kKeinDialog;
}
// The event-memory info calls show and close nothing.
void TStillerHost::ShowDlgInfoEreignisspeicher() {}
void TStillerHost::CloseDlgInfoEreignisspeicher() {}
int TStillerHost::DlgEreignisspeicher(const TStringList&, const std::string&, const std::string&, const std::string&,
                                      const std::string&)
{
    return kKeinDialog;
}
