// The frame window that window tests open their MDI children in: an empty "Main", one per
// test program.
#pragma once

#include "platform/ui/forms.h"

namespace testsupport {

class TestFrame : public platform::Form
{
public:
    TestFrame() : Form(QStringLiteral("Main"), Kind::MdiFrame) {}
};

} // namespace testsupport
