// A spreadsheet grid on a shown window of its own, 900 by 600 pixels, as the grid's tests take
// it.
#pragma once

#include "platform/ui/grid.h"

#include <QWidget>

#include <gtest/gtest.h>

namespace testutil {

class GridOnWindow : public ::testing::Test
{
public:
    QWidget parent;
    platform::SheetGrid* grid = nullptr;

    void SetUp() override
    {
        parent.resize(900, 600);
        grid = makeGrid();
        parent.show();
    }

    // Another grid filling the same window, owned by it.
    platform::SheetGrid* makeGrid()
    {
        auto* g = new platform::SheetGrid(&parent, "SS1");
        g->setGeometry(0, 0, 900, 600);
        g->show();
        return g;
    }
};

} // namespace testutil
