// The grid controller: sizes and colours reach the view; a size change keeps or resets the
// active cell.
#include "miraval/ui/CtrlGrid.h"

#include "miraval/ui/ModellAnsichten.h"
#include "rastow/DrawGridSE.h"
#include "rastow/qt/DrawGridSEView.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Builds a three-row grid whose column 1 holds edit cells, then a view over it and a controller
// holding pointers to both; members are destroyed in reverse order, so the controller goes first,
// then the view, then the grid they point to.
struct TGridMitAnsicht {
    TGridMitAnsicht()
    {
        grid.SetRowCount(3);
        for (int r = 0; r < 3; ++r) {
            TCell wert;
            wert.Kind = TCell::ckEdit;
            wert.Text = "Wert";
            grid.SetCell(1, r, wert);
        }
        view.reset(ErzeugeGridAnsicht(grid, nullptr, {}, {}));
        ctrl = std::make_unique<TCtrlGrid>(&grid, view.get());
    }
    // The cast relies on ErzeugeGridAnsicht having made a TDrawGridSEView.
    TDrawGridSEView& View() { return static_cast<TDrawGridSEView&>(*view); }

    TDrawGridSE grid;
    std::unique_ptr<QWidget> view;
    std::unique_ptr<TCtrlGrid> ctrl;
};

TEST(CtrlGrid, LoadSizeKeepsTheActiveCellUnlessAutoSizeChanges)
{
    TGridMitAnsicht g;
    ASSERT_TRUE(g.grid.SetActiveCell(1, 2));
    int spalte = -1;
    int zeile = -1;

    g.ctrl->LoadSize(true, 99); // auto-size as before
    ASSERT_TRUE(g.grid.GetCurrentCell(spalte, zeile));
    EXPECT_EQ(std::make_pair(spalte, zeile), std::make_pair(1, 2));
    // With auto-size left on, the width 99 is not applied: the default width stays 1.
    EXPECT_EQ(g.View().DefaultColWidth(), 1);

    g.ctrl->LoadSize(false, 99);
    ASSERT_TRUE(g.grid.GetCurrentCell(spalte, zeile));
    // Turning auto-size off moves the active cell back to (0, 0) and applies the width.
    EXPECT_EQ(std::make_pair(spalte, zeile), std::make_pair(0, 0));
    EXPECT_FALSE(g.View().AutoSize());
    EXPECT_EQ(g.View().DefaultColWidth(), 99);
}

TEST(CtrlGrid, LoadColorReachesTheView)
{
    TGridMitAnsicht g;
    // 0x8000000F has its top bit set, hence the cast to int32_t; the view must give back the same
    // bits as unsigned.
    g.ctrl->LoadColor(static_cast<int32_t>(0x8000000F), 0x00FF0000, 0x0000FF00, 0x000000FF, 3);
    EXPECT_EQ(g.View().CommonColor(), 0x8000000Fu);
    EXPECT_EQ(g.View().CellColor(), 0x00FF0000u);
    EXPECT_EQ(g.View().TitleColor(), 0x0000FF00u);
    EXPECT_EQ(g.View().ReadOnlyColor(), 0x000000FFu);
    EXPECT_EQ(g.View().GridLineWidth(), 3);
}

TEST(CtrlGrid, ScrollsOneRowPerCall)
{
    TGridMitAnsicht g;
    g.grid.SetRowCount(200);
    // 200 rows cannot all show in a view 100 pixels high, so the grid has room to scroll.
    g.view->resize(300, 100);
    g.ctrl->ScrollDownCallback();
    g.ctrl->ScrollDownCallback();
    EXPECT_EQ(GridTopRow(g.view.get()), 2);
    g.ctrl->ScrollUpCallback();
    EXPECT_EQ(GridTopRow(g.view.get()), 1);
}

} // namespace
