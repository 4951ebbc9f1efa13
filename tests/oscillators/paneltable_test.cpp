/*
 * Checks that painterFor maps each oscillator code to its painter function, and that it gives
 * nullptr for a code it does not know, including PARA and the empty code.
 */
#include "oscillators/panels.h"
#include "panelfixture.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/runtime.h"

#include <gtest/gtest.h>

using namespace oscillators;

namespace {

using PanelTest = paneltest::PanelFixture;
using Panel2Test = paneltest::PanelFixture;

TEST_F(PanelTest, PaintersByCode)
{
    EXPECT_EQ(painterFor("RSI"), &DrawRSIOsc);
    EXPECT_EQ(painterFor("R/F"), &DrawROCOsc);
    EXPECT_EQ(painterFor("WMS"), &DrawWilliamsOsc);
    EXPECT_EQ(painterFor("PARA"), nullptr);
    EXPECT_EQ(painterFor(""), nullptr);
}

TEST_F(Panel2Test, PaintersByCode)
{
    EXPECT_EQ(painterFor("ERY"), &DrawElderRayOsc);
    EXPECT_EQ(painterFor("ATR"), &DrawATROsc);
    EXPECT_EQ(painterFor("VTY"), &DrawVolatilityOsc);
    EXPECT_EQ(painterFor("COP"), &DrawCoppockOsc);
}

TEST_F(Panel2Test, MorePaintersByCode)
{
    EXPECT_EQ(painterFor("DM"), &DrawDirMoveOsc);
    EXPECT_EQ(painterFor("OBV"), &DrawOBVOsc);
}

} // namespace
