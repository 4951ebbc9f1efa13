// The broker watchlist "Watchlists": the current prices of the user's watch list at one of two
// brokers, fetched by Quotelet.
//
// Connect writes the chosen broker's launch token into the hand-off folder, runs Quotelet (the
// program beside this one, by its fixed name) and waits, the whole program blocked, until the
// user closes it; then the grid shows what Quotelet left in DistrPrices.Lst. What it promises:
// the frame's menus and the program's current folder are back as they were after every Connect,
// also one that failed; the broker, the window's size and the column widths are kept at close.
#pragma once

#include "platform/ui/controls.h"
#include "platform/ui/forms.h"
#include "platform/ui/grid.h"

#include <QPointer>

namespace snapshots {

class Watchlist : public platform::Form
{
public:
    Watchlist() : Form(QStringLiteral("Watchlist"), Kind::MdiChild) {}
    static Watchlist& instance() { return platform::formInstance<Watchlist>(); }

    // The folder Quotelet is run from: this program's own, unless another is given (tests give
    // one with a stand-in; empty gives this program's folder back).
    static void useProgramFolder(const QString& folder);

    QPointer<platform::SheetGrid> SS1;
    QPointer<platform::Frame> Frame1;
    platform::ControlArray<platform::OptionButton> Option1{QStringLiteral("Option1")};
    platform::ControlArray<platform::CommandButton> Command1{QStringLiteral("Command1")};
    QPointer<platform::Label> Label1;

    QString BrokerToken;
    bool Loading = false;
    bool ColsSaved = false;

protected:
    void build() override;
    void Form_Load() override;
    void Form_Resize() override;
    void Form_QueryUnload(int& cancel, int unloadMode) override;

private:
    void Option1_Click(int index);
    void Command1_Click(int index);
    void Connect();
    bool handOff(const QString& folder);
    void showPrices(const QString& folder);
};

} // namespace snapshots
