#include "platform/ui/controls.h"
#include "platform/ui/forms.h"
#include "platform/ui/listview.h"
#include "platform/ui/runtime.h"
#include "platform/ui/sendkeys.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QToolButton>

#include <QListView>

#include "support/textfit.h"

#include <gtest/gtest.h>

#include <vector>

using namespace platform;

inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace {

int errorOf(const std::function<void()>& action)
{
    try {
        action();
    } catch (const RuntimeError& e) {
        return e.number();
    }
    return 0;
}

class Controls : public ::testing::Test
{
public:
    QWidget parent;
    int events = 0;
    std::function<void()> count()
    {
        return [this] { ++events; };
    }
};

} // namespace

TEST_F(Controls, SettingAValueFromCodeRunsTheHandler)
{
    struct Case
    {
        const char* what;
        std::function<void(Controls&)> action;
        int events;
    };
    // Each case builds its control, wires the counter, then sets values from code.
    const Case cases[] = {
        {"text box Text",
         [](Controls& t) {
             auto* box = new TextBox(&t.parent);
             box->onChange = t.count();
             box->setText("a");
             box->setSelText("b");
         },
         2},
        {"check box Value, same value twice",
         [](Controls& t) {
             auto* box = new CheckBox(&t.parent);
             box->onClick = t.count();
             box->setValue(1);
             box->setValue(1);
             box->setValue(0);
         },
         2},
        {"option set True twice",
         [](Controls& t) {
             auto* option = new OptionButton(&t.parent);
             option->onClick = t.count();
             option->setValue(true);
             option->setValue(true);
         },
         2},
        {"button pressed",
         [](Controls& t) {
             auto* button = new CommandButton(&t.parent);
             button->onClick = t.count();
             button->press();
         },
         1},
        {"combo ListIndex",
         [](Controls& t) {
             auto* combo = new ComboBox(&t.parent, "Combo1", ComboBox::DropDownList);
             combo->addItem("a");
             combo->addItem("b");
             combo->onClick = t.count();
             combo->setListIndex(1);
             combo->setListIndex(1);
             combo->setText("A");
         },
         2},
        {"list ListIndex and Selected",
         [](Controls& t) {
             auto* list = new ListBox(&t.parent);
             list->addItem("a");
             list->addItem("b");
             list->onClick = t.count();
             list->setListIndex(0);
             list->setSelected(1, true);
             list->setSelected(1, false);
         },
         3},
        {"scroll bar Value",
         [](Controls& t) {
             auto* bar = new HScrollBar(&t.parent);
             bar->setMax(10);
             bar->onChange = t.count();
             bar->setValue(3);
             bar->setValue(3);
         },
         1},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        events = 0;
        test.action(*this);
        EXPECT_EQ(events, test.events);
    }
}

TEST_F(Controls, KeyPressCanSwallowOrReplaceTheKey)
{
    auto* box = new TextBox(&parent, "Text1");
    QList<int> seen;
    box->onKeyPress = [&](int& keyAscii) {
        seen.append(keyAscii);
        if (keyAscii == 'x') {
            keyAscii = 0;
        } else if (keyAscii >= 'a' && keyAscii <= 'z') {
            keyAscii -= 32;
        }
    };
    for (const char* c : {"a", "x", "b"}) {
        typeKey(box, Qt::Key_A + (c[0] - 'a'), Qt::NoModifier, QString::fromLatin1(c));
    }
    typeKey(box, Qt::Key_Backspace, Qt::NoModifier, QStringLiteral("\b"));
    typeKey(box, Qt::Key_Left); // no character: no KeyPress
    EXPECT_EQ(box->text(), "A");
    EXPECT_EQ(seen, QList<int>({'a', 'x', 'b', 8}));

    int lastCode = 0;
    int lastShift = 0;
    box->onKeyDown = [&](int& keyCode, int shift) {
        lastCode = keyCode;
        lastShift = shift;
        if (keyCode == 46) {
            keyCode = 0;
        }
    };
    box->setCursorPosition(0);
    typeKey(box, Qt::Key_Delete);
    EXPECT_EQ(box->text(), "A");
    typeKey(box, Qt::Key_F3, Qt::ShiftModifier | Qt::ControlModifier);
    EXPECT_EQ(lastCode, 114);
    EXPECT_EQ(lastShift, 3);
}

TEST_F(Controls, TextBoxSelectionAndLength)
{
    auto* box = new TextBox(&parent);
    box->setText("Hello world");
    box->setSelStart(6);
    EXPECT_EQ(box->selStart(), 6);
    EXPECT_EQ(box->selLength(), 0);
    box->setSelLength(5);
    EXPECT_EQ(box->selText(), "world");
    box->setSelText("there");
    EXPECT_EQ(box->text(), "Hello there");
    box->setSelStart(99); // past the end: at the end
    EXPECT_EQ(box->selStart(), 11);

    EXPECT_EQ(box->maxLength(), 0);
    box->setMaxLength(3);
    box->clear();
    for (const char* c : {"a", "b", "c", "d"}) {
        typeKey(box, Qt::Key_A, Qt::NoModifier, QString::fromLatin1(c));
    }
    EXPECT_EQ(box->text(), "abc");
    // The limit is on typing only: a longer text from code stays whole and can be shortened.
    box->setText("abcdef");
    EXPECT_EQ(box->text(), "abcdef");
    box->setSelStart(6);
    typeKey(box, Qt::Key_Backspace, Qt::NoModifier, QStringLiteral("\b"));
    EXPECT_EQ(box->text(), "abcde");
    typeKey(box, Qt::Key_A, Qt::NoModifier, QStringLiteral("x"));
    EXPECT_EQ(box->text(), "abcde");
    box->setText("abc");
    box->setLocked(true);
    typeKey(box, Qt::Key_Backspace, Qt::NoModifier, QStringLiteral("\b"));
    EXPECT_EQ(box->text(), "abc");
}

// Text set from code leaves the caret at the start with nothing selected, and the windows' own
// rules for the selection count from there.
TEST_F(Controls, TextFromCodeLeavesTheCaretAtTheStart)
{
    auto* box = new TextBox(&parent);
    box->setMaxLength(6);
    typeKey(box, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    box->setText("QXA   ");
    EXPECT_EQ(box->selStart(), 0);
    EXPECT_EQ(box->selLength(), 0);
    // Full, with nothing selected: a letter typed is refused; a Shift+End selects the whole text,
    // which the next letter replaces.
    typeKey(box, Qt::Key_Z, Qt::NoModifier, QStringLiteral("Z"));
    EXPECT_EQ(box->text(), "QXA   ");
    typeKey(box, Qt::Key_End, Qt::ShiftModifier);
    EXPECT_EQ(box->selText(), "QXA   ");
    typeKey(box, Qt::Key_Q, Qt::NoModifier, QStringLiteral("Q"));
    EXPECT_EQ(box->text(), "Q");
    // A length set without a start selects from the start of a text set from code.
    box->setText("12.5");
    box->setSelLength(4);
    EXPECT_EQ(box->selText(), "12.5");
}

TEST_F(Controls, OptionButtonsFormGroupsByContainer)
{
    auto* a = new OptionButton(&parent, "Option1");
    auto* b = new OptionButton(&parent, "Option2");
    auto* frame = new Frame(&parent, "Frame1");
    auto* c = new OptionButton(frame, "Option3");
    a->setValue(true);
    c->setValue(true);
    b->setValue(true);
    EXPECT_FALSE(a->value());
    EXPECT_TRUE(b->value());
    EXPECT_TRUE(c->value()); // its own group

    b->setValue(false); // none chosen, as the windows may leave a group
    EXPECT_FALSE(a->value());
    EXPECT_FALSE(b->value());
}

TEST_F(Controls, ComboBoxListRules)
{
    auto* combo = new ComboBox(&parent, "Combo1");
    combo->setSorted(true);
    int clicks = 0;
    int changes = 0;
    combo->onClick = [&] { ++clicks; };
    combo->onChange = [&] { ++changes; };
    for (const char* item : {"beta", "Alpha", "gamma", "ALPHA2"}) {
        combo->addItem(item);
        combo->setItemData(combo->newIndex(), int(qstrlen(item)));
    }
    EXPECT_EQ(combo->listCount(), 4);
    EXPECT_EQ(combo->list(0), "Alpha");
    EXPECT_EQ(combo->list(1), "ALPHA2");
    EXPECT_EQ(combo->list(3), "gamma");
    EXPECT_EQ(combo->itemData(1), 6);
    EXPECT_EQ(combo->list(4), QString());
    EXPECT_EQ(combo->listIndex(), -1); // adding chooses nothing
    EXPECT_EQ(clicks, 0);

    combo->setListIndex(2);
    EXPECT_EQ(combo->text(), "beta");
    EXPECT_EQ(clicks, 1);

    // Typed text is the box's text and chooses no item.
    QComboBox* inner = combo->comboBox();
    inner->lineEdit()->selectAll();
    typeKey(inner, Qt::Key_G, Qt::NoModifier, QStringLiteral("g"));
    EXPECT_EQ(combo->text(), "g");
    EXPECT_EQ(combo->listIndex(), -1);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(clicks, 1);
    combo->setText("typed");
    EXPECT_EQ(changes, 2);

    combo->setListIndex(0);
    combo->removeItem(0); // the chosen item goes: none chosen, no Click
    EXPECT_EQ(combo->listIndex(), -1);
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(errorOf([&] { combo->removeItem(3); }), 5);
    EXPECT_EQ(errorOf([&] { combo->setListIndex(3); }), 380);
    EXPECT_EQ(errorOf([&] { combo->itemData(-1); }), 381);
    combo->clear();
    EXPECT_EQ(combo->listCount(), 0);
    EXPECT_EQ(combo->text(), QString());
}

TEST_F(Controls, DropDownListAndSimpleStyles)
{
    auto* list = new ComboBox(&parent, "Combo2", ComboBox::DropDownList);
    list->addItem("One");
    list->addItem("Two");
    list->setText("two");
    EXPECT_EQ(list->listIndex(), 1);
    EXPECT_EQ(errorOf([&] { list->setText("Three"); }), 383);

    auto* simple = new ComboBox(&parent, "Combo3", ComboBox::SimpleCombo);
    simple->addItem("x", 0);
    simple->addItem("w", 0);
    EXPECT_EQ(simple->list(0), "w");
    int clicks = 0;
    simple->onClick = [&] { ++clicks; };
    simple->setListIndex(1);
    EXPECT_EQ(simple->text(), "x");
    EXPECT_EQ(clicks, 1);

    // A double click on an item of the open list chooses it, then reports the double click.
    QString doubleClicked;
    simple->onDblClick = [&] { doubleClicked = simple->text(); };
    auto* view = simple->findChild<QListView*>();
    ASSERT_NE(view, nullptr);
    emit view->doubleClicked(view->model()->index(0, 0));
    EXPECT_EQ(doubleClicked, "w");
    EXPECT_EQ(clicks, 2);
}

TEST_F(Controls, ListBoxRules)
{
    auto* list = new ListBox(&parent, "List1");
    list->setSorted(true);
    for (const char* item : {"b", "C", "a"}) {
        list->addItem(item);
    }
    EXPECT_EQ(list->list(0), "a");
    EXPECT_EQ(list->list(2), "C");
    EXPECT_EQ(list->newIndex(), 0);
    EXPECT_EQ(list->listIndex(), -1);

    int clicks = 0;
    list->onClick = [&] { ++clicks; };
    list->setListIndex(1);
    EXPECT_EQ(list->text(), "b");
    list->removeItem(1);
    EXPECT_EQ(list->listIndex(), -1);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(errorOf([&] { list->removeItem(2); }), 5);
    EXPECT_EQ(errorOf([&] { list->setListIndex(2); }), 380);
    EXPECT_EQ(errorOf([&] { list->selected(5); }), 381);

    list->setMultiSelect(2);
    list->setSelected(0, true);
    list->setSelected(1, true);
    EXPECT_EQ(list->selCount(), 2);
    EXPECT_TRUE(list->selected(0));
    EXPECT_EQ(clicks, 3);

    auto* ticks = new ListBox(&parent, "List2");
    ticks->setCheckBoxStyle(true);
    ticks->addItem("one");
    ticks->addItem("two");
    ticks->setSelected(1, true);
    EXPECT_TRUE(ticks->selected(1));
    EXPECT_FALSE(ticks->selected(0));
    EXPECT_EQ(ticks->selCount(), 1);
}

TEST_F(Controls, ProgressBarValueOutsideMinMaxRaises380)
{
    auto* bar = new ProgressBar(&parent, "ProgressBar1");
    bar->setMax(50);
    for (int value : {0, 25, 50}) {
        EXPECT_EQ(errorOf([&] { bar->setValue(value); }), 0) << value;
    }
    for (int value : {-1, 51}) {
        EXPECT_EQ(errorOf([&] { bar->setValue(value); }), 380) << value;
    }
    EXPECT_EQ(bar->value(), 50);
    // No text shows, and none is made; one that shows is the bar's percentage.
    EXPECT_EQ(bar->text(), QString());
    bar->setTextVisible(true);
    EXPECT_EQ(bar->text(), "100%");
}

TEST_F(Controls, StatusBarPanelsAreNumberedFromOne)
{
    parent.resize(400, 300);
    auto* bar = new StatusBar(&parent, "StatusBar1");
    EXPECT_EQ(bar->geometry().bottom(), 299); // aligned to the bottom, full width
    EXPECT_EQ(bar->width(), 400);
    EXPECT_EQ(bar->addPanel("Ready", 1500), 1);
    EXPECT_EQ(bar->addPanel(), 2);
    bar->setPanelText(2, "Code");
    bar->setPanelMinWidth(2, 3000);
    EXPECT_EQ(bar->panelText(1), "Ready");
    EXPECT_EQ(bar->panelWidth(1), 1500);
    EXPECT_EQ(bar->panelWidth(2), 3000);
    for (int panel : {0, 3}) {
        EXPECT_EQ(errorOf([&] { bar->panelText(panel); }), 35600) << panel;
    }

    bar->setPanelVisible(2, false);
    bar->setSimple(true);
    bar->setSimpleText("Working");
    for (QLabel* label : bar->findChildren<QLabel*>()) {
        EXPECT_EQ(label->isVisibleTo(bar), label->text() == "Working");
    }
    bar->setSimple(false);
    EXPECT_TRUE(bar->panelVisible(1));
    EXPECT_FALSE(bar->panelVisible(2));
    EXPECT_EQ(bar->simpleText(), "Working");
}

TEST_F(Controls, AStatusPanelSizedToItsContentsShowsItsWholeText)
{
    parent.resize(900, 300);
    auto* bar = new StatusBar(&parent, "StatusBar1");
    bar->addPanel(QString(), 600);
    bar->setPanelMinWidth(1, 900);
    bar->setPanelAutoSize(1, 1);
    EXPECT_EQ(bar->panelAutoSize(1), 1);
    EXPECT_EQ(bar->panelWidth(1), 900); // an empty panel keeps its MinWidth
    const struct
    {
        const char* text;
        bool bold;
    } texts[] = {{"Issued  412,000,000", false}, {"Date Limit ON", true}, {"n/a", false}};
    for (const auto& t : texts) {
        SCOPED_TRACE(t.text);
        bar->setPanelBold(1, t.bold);
        bar->setPanelText(1, t.text);
        const QLabel* panel = nullptr;
        for (const QLabel* l : bar->findChildren<QLabel*>()) {
            panel = l->text() == t.text ? l : panel;
        }
        ASSERT_TRUE(panel);
        const int room = panel->contentsRect().width() - 2 * panel->margin();
        EXPECT_GE(room, panel->fontMetrics().horizontalAdvance(t.text));
        EXPECT_GE(bar->panelWidth(1), 900);
    }
    EXPECT_EQ(errorOf([&] { bar->setPanelAutoSize(1, 2); }), 380);
    // Without it the width set holds, whatever the text.
    bar->setPanelAutoSize(1, 0);
    EXPECT_EQ(bar->panelWidth(1), 900);
}

TEST_F(Controls, AFloatingToolbarLaysItsButtonsInRows)
{
    parent.resize(600, 300);
    auto* bar = new Toolbar(&parent, "Toolbar2", true);
    for (const char* face : {"ATR", "COP", "DM", "ER", "FX", "DHG", "MACD"}) {
        bar->addButton(face, face, face);
    }
    const auto at = [bar](const char* key) {
        return bar->findChild<QWidget*>(QStringLiteral("Toolbar2.") + key)->geometry();
    };
    // Each row's buttons on one line, in order from the left edge; each row under the last.
    const auto expectRows = [&](const std::vector<std::vector<const char*>>& rows) {
        for (std::size_t r = 0; r < rows.size(); ++r) {
            const QRect first = at(rows[r].front());
            EXPECT_EQ(first.left(), at(rows.front().front()).left()) << rows[r].front();
            if (r > 0) {
                EXPECT_GT(first.top(), at(rows[r - 1].front()).bottom()) << rows[r].front();
            }
            for (std::size_t i = 1; i < rows[r].size(); ++i) {
                EXPECT_EQ(at(rows[r][i]).top(), first.top()) << rows[r][i];
                EXPECT_GT(at(rows[r][i]).left(), at(rows[r][i - 1]).right()) << rows[r][i];
            }
            for (const char* key : rows[r]) {
                EXPECT_TRUE(bar->rect().contains(at(key))) << key;
            }
        }
    };
    expectRows({{"ATR", "COP", "DM", "ER", "FX", "DHG", "MACD"}});
    const QSize oneRow = bar->size();
    bar->setRows(3); // three to a row, the last one shorter
    EXPECT_LT(bar->width(), oneRow.width());
    EXPECT_GT(bar->height(), 2 * oneRow.height());
    expectRows({{"ATR", "COP", "DM"}, {"ER", "FX", "DHG"}, {"MACD"}});
    // A button hidden leaves its place to the next: two to a row now.
    bar->setButtonVisible(1, false);
    expectRows({{"ATR", "DM"}, {"ER", "FX"}, {"DHG", "MACD"}});
}

TEST_F(Controls, ToolbarButtonsKeepTheirPressedStateForTheProgram)
{
    parent.resize(400, 300);
    auto* bar = new Toolbar(&parent, "Toolbar1");
    EXPECT_EQ(bar->geometry().top(), 0); // aligned to the top, full width
    EXPECT_EQ(bar->width(), 400);
    EXPECT_EQ(bar->addButton("new", "Select a new chart", "New"), 1);
    EXPECT_EQ(bar->addButton("auto", "Automatic scroll", "Auto"), 2);
    EXPECT_EQ(bar->indexOf("auto"), 2);
    EXPECT_EQ(bar->indexOf("none"), 0);
    EXPECT_EQ(bar->buttonToolTip(1), "Select a new chart");
    for (int index : {0, 3}) {
        EXPECT_EQ(errorOf([&] { bar->buttonKey(index); }), 35600) << index;
    }

    std::vector<std::pair<int, QString>> clicks;
    bar->onButtonClick = [&](int index, const QString& key) { clicks.emplace_back(index, key); };
    // A user's click runs the handler and leaves the pressed state to it.
    auto* button = bar->findChild<QToolButton*>("Toolbar1.auto");
    ASSERT_NE(button, nullptr);
    button->click();
    EXPECT_FALSE(bar->buttonPressed(2));
    bar->setButtonPressed(2, true);
    button->click();
    EXPECT_TRUE(bar->buttonPressed(2));
    ASSERT_EQ(clicks.size(), 2U);
    EXPECT_EQ(clicks[0], std::make_pair(2, QString("auto")));

    bar->setButtonVisible(1, false);
    EXPECT_FALSE(bar->buttonVisible(1));
    EXPECT_TRUE(bar->buttonVisible(2));
}

TEST_F(Controls, AToolbarTooNarrowForItsRowOffersTheRestFromItsOverflowButton)
{
    parent.resize(1000, 300);
    parent.show();
    auto* bar = new Toolbar(&parent, "Toolbar1");
    const QStringList faces = {"New", "Auto", "Ref", "Bar", "Cdl", "Line", "Zoom", "Gann", "Days"};
    for (const QString& face : faces) {
        bar->addButton(face.toLower(), QStringLiteral("About ") + face, face);
    }
    auto* clip = new CommandButton(bar, "Command1");
    clip->setText(QStringLiteral("Clip"));
    int clipClicks = 0;
    clip->onClick = [&] { ++clipClicks; };
    bar->addTrailing(clip);
    std::vector<std::pair<int, QString>> clicks;
    bar->onButtonClick = [&](int index, const QString& key) { clicks.emplace_back(index, key); };
    QToolButton* more = bar->overflowButton();
    ASSERT_NE(more, nullptr);
    const auto shownButtons = [bar] {
        QStringList shown;
        bar->layout()->activate();
        for (const QAbstractButton* b : bar->findChildren<QAbstractButton*>()) {
            if (!b->isHidden() && b != bar->overflowButton()) {
                shown << b->text();
                EXPECT_TRUE(bar->contentsRect().contains(b->geometry())) << b->text().toStdString();
            }
        }
        return shown;
    };
    const auto offered = [more] {
        emit more->menu()->aboutToShow();
        QStringList texts;
        for (const QAction* action : more->menu()->actions()) {
            texts << action->text();
        }
        return texts;
    };

    // Wide enough: the whole row, and no overflow button.
    EXPECT_TRUE(more->isHidden());
    EXPECT_EQ(shownButtons().size(), faces.size() + 1);

    // Narrower than the row: the buttons at its end and the control at its right give way,
    // nothing shown runs past the edge, and the overflow button's menu offers what gave way.
    parent.resize(220, 300);
    EXPECT_FALSE(more->isHidden());
    bar->layout()->activate();
    EXPECT_TRUE(bar->contentsRect().contains(more->geometry()));
    QStringList gone;
    for (const QWidget* widget : bar->overflowed()) {
        gone << qobject_cast<const QAbstractButton*>(widget)->text();
    }
    ASSERT_GE(gone.size(), 2);
    EXPECT_EQ(gone.mid(gone.size() - 2), (QStringList{"Days", "Clip"}));
    EXPECT_EQ(shownButtons() + gone, faces + QStringList{"Clip"});
    EXPECT_EQ(offered(), gone);

    // Chosen from the menu, a button does what its click does: ButtonClick with its index and
    // key, its pressed state (ticked in the menu) left to the program; the control is clicked.
    bar->setButtonPressed(9, true);
    offered();
    QList<QAction*> actions = more->menu()->actions();
    QAction* days = actions[gone.indexOf("Days")];
    EXPECT_TRUE(days->isChecked());
    days->trigger();
    ASSERT_EQ(clicks.size(), 1U);
    EXPECT_EQ(clicks[0], std::make_pair(9, QString("days")));
    EXPECT_TRUE(bar->buttonPressed(9));
    actions[gone.indexOf("Clip")]->trigger();
    EXPECT_EQ(clipClicks, 1);

    // Wide again: everything back in its place. A button the program hides stays hidden at
    // any width and is never offered.
    bar->setButtonVisible(2, false);
    parent.resize(1000, 300);
    EXPECT_TRUE(more->isHidden());
    EXPECT_EQ(shownButtons().size(), faces.size());
    parent.resize(220, 300);
    EXPECT_FALSE(offered().contains("Auto"));
    EXPECT_FALSE(shownButtons().contains("Auto"));
}

TEST_F(Controls, AReportListShowsItsWholeHeadingsLabelsAndValues)
{
    parent.show();
    auto* list = new ListView(&parent, "ListView1");
    list->setGeometry(0, 0, 260, 300);
    // Widths designed for the Windows font, as a layout file keeps them.
    list->addColumn(QStringLiteral("Description"), 600);
    list->addColumn(QStringLiteral("Value"), 600);
    list->addItem(QStringLiteral("EARNINGSPERSHARE"), QStringLiteral("0.31"));
    list->addItem(QStringLiteral("Description"), QStringLiteral("FERNTHORPE BANKING GROUP"));
    EXPECT_EQ(testsupport::textfit::cutViewTexts(list), QStringList());
    // A width set afterwards, shorter than the texts, gives way to them as well.
    list->setColumnWidthTwips(2, 300);
    EXPECT_EQ(testsupport::textfit::cutViewTexts(list), QStringList());
    EXPECT_GT(list->columnWidthTwips(2), 300);
    // The blanks a details field is padded with take no room, and bring no ellipsis.
    const int valueWidth = list->columnWidthTwips(2);
    list->addItem(QStringLiteral("PARIPASSUINDICATOR"), QStringLiteral("N") + QString(200, ' '));
    EXPECT_EQ(list->columnWidthTwips(2), valueWidth);
    EXPECT_EQ(list->subItemText(3), QStringLiteral("N") + QString(200, ' '));
    EXPECT_EQ(list->textElideMode(), Qt::ElideNone);
    EXPECT_EQ(testsupport::textfit::cutViewTexts(list), QStringList());
}

TEST_F(Controls, AListBoxShowsItsWholeItemsInItsRowsAndInNewspaperColumns)
{
    parent.resize(600, 400);
    // Five columns across a box designed for the Windows font's six-letter codes.
    auto* codes = new ListBox(&parent, "List2");
    codes->setGeometry(0, 0, 352, 344);
    codes->setColumns(5);
    for (const char* code : {"ACMWOA", "FTHWOB", "WWWWWW", "MMMMMM", "QOBX", "ZQW"}) {
        codes->addItem(QString::fromLatin1(code));
    }
    // One column narrower than an item: the list scrolls sideways to it.
    auto* names = new ListBox(&parent, "List1");
    names->setGeometry(360, 0, 120, 200);
    names->addItem(QStringLiteral("FERNTHORPE BANKING GROUP LIMITED"));
    names->addItem(QStringLiteral("ACM"));
    parent.show();
    platform::doEvents();
    EXPECT_EQ(testsupport::cutTexts(&parent), QStringList());
    // More columns than fit the box's width: each still holds its codes whole.
    codes->setColumns(15);
    platform::doEvents();
    EXPECT_EQ(testsupport::cutTexts(&parent), QStringList());
}

// An item of a long list box asks for as much room as the style lays it out in, or a little
// more, and is as high: whatever its letters, with tick boxes or without, in any font.
TEST_F(Controls, AListBoxItemAsksForNoLessRoomThanTheStyleLaysItOutIn)
{
    QStringList texts = {
        "ACM",
        "QB    ",
        "WWWWWW",
        "FERNTHORPE BANKING GROUP LIMITED",
        "ÄRGER ÜBEL ÖL",
        "ŁÓDŹ ŻAR",
        "TAB\tSTOP",
        "",
        " .5",
        "office ffl fj",
        // Tabs take the text on to the style's stops: parts short of a stop, a part that
        // passes one, a part that may or may not reach one, tabs at the ends and side by side.
        "QA1B\t0.905\t20000\t-58.72",
        "ZQX\t\t1.50",
        "FERNTHORPE BANKING GROUP LIMITED\tX",
        "WWWWWWWWWWW\tW",
        "iiiiiiiiiiiiiiiiiiii\tW",
        "\tLEADING",
        "TRAILING\t",
        "A\t \t",
    };
    for (int i = 0; i < 300; ++i) {
        texts << QStringLiteral("Q%1").arg(i, 4, 36, QLatin1Char('0')).toUpper();
    }
    for (const bool ticks : {false, true}) {
        auto* ours = new ListBox(&parent, "List1");
        auto* plain = new QListWidget(&parent);
        ours->setCheckBoxStyle(ticks);
        for (const QString& text : texts) {
            ours->addItem(text);
            plain->addItem(text);
            if (ticks) {
                plain->item(plain->count() - 1)->setCheckState(Qt::Unchecked);
            }
        }
        for (const double points : {0.0, 14.0}) {
            if (points > 0) {
                QFont font = ours->font();
                font.setPointSizeF(points);
                ours->setFont(font);
                plain->setFont(font);
            }
            for (int i = 0; i < int(texts.size()); ++i) {
                SCOPED_TRACE((texts[i] + (ticks ? " ticked" : "") + QString(" at %1").arg(points))
                                 .toStdString());
                const QSize asked = ours->sizeHintForIndex(ours->model()->index(i, 0));
                const QSize laid = plain->sizeHintForIndex(plain->model()->index(i, 0));
                EXPECT_GE(asked.width(), laid.width());
                EXPECT_LE(asked.width(), laid.width() + 8 + int(points) / 2);
                EXPECT_EQ(asked.height(), laid.height());
            }
        }
    }
}

TEST_F(Controls, ATextTheUserCanScrollIsNotCutAndALabelsIs)
{
    const QString path = QStringLiteral("/home/investor/shares/revizid/download/Out/");
    auto* box = new TextBox(&parent, "Text1");
    auto* locked = new TextBox(&parent, "Text2");
    locked->setLocked(true);
    auto* disabled = new TextBox(&parent, "Text3");
    disabled->setEnabled(false);
    auto* label = new Label(&parent, "Label1");
    for (QWidget* control : std::initializer_list<QWidget*>{box, locked, disabled, label}) {
        control->resize(90, 24);
    }
    for (QLineEdit* edit : {static_cast<QLineEdit*>(box), static_cast<QLineEdit*>(locked),
                            static_cast<QLineEdit*>(disabled)}) {
        edit->setText(path);
    }
    label->setText(path);
    parent.show();
    EXPECT_EQ(testsupport::cutTexts(&parent), QStringList({"Text3: " + path, "Label1: " + path}));
}

TEST_F(Controls, ALabelMadeRoomForASampleShowsItWholeOnOneLine)
{
    // A word it cannot break and words it could wrap, in a label with and without a frame,
    // which sets its text in from the frame.
    const QString samples[] = {QString(20, QLatin1Char('W')),
                               QStringLiteral("WOMWELL MAWMORE MEADOWMILL")};
    parent.show();
    for (const QString& sample : samples) {
        for (const int border : {0, 1}) {
            SCOPED_TRACE(testing::Message() << sample.toStdString() << ", border " << border);
            auto* label = new Label(&parent, "Label4");
            label->setBorderStyle(border);
            label->setGeometry(10, 10, 90, 21);
            label->setText(sample);
            label->show();
            EXPECT_EQ(testsupport::cutTexts(&parent), QStringList("Label4: " + sample));
            label->makeRoomFor(sample);
            EXPECT_EQ(label->height(), 21);
            EXPECT_EQ(testsupport::cutTexts(&parent), QStringList());
            // Wider than it needs already, it keeps its width.
            const int width = label->width() + 30;
            label->resize(width, 21);
            label->makeRoomFor(sample);
            EXPECT_EQ(label->width(), width);
            delete label;
        }
    }
}

TEST_F(Controls, ScrollBarChangeScrollAndReversedRange)
{
    auto* bar = new VScrollBar(&parent, "VScroll1");
    int changes = 0;
    int scrolls = 0;
    bar->onChange = [&] { ++changes; };
    bar->onScroll = [&] { ++scrolls; };
    bar->setMin(100);
    bar->setMax(0); // the top is 100
    EXPECT_EQ(bar->value(), 100);
    EXPECT_EQ(bar->minimum(), -100); // Qt's slider: top at its minimum
    bar->setValue(50);
    bar->triggerAction(QAbstractSlider::SliderSingleStepAdd); // the down arrow
    EXPECT_EQ(bar->value(), 49);
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(errorOf([&] { bar->setValue(101); }), 380);
    EXPECT_EQ(errorOf([&] { bar->setMax(40000); }), 380);

    // Dragging the thumb: Scroll while it moves, with Value following; Change at the end.
    bar->setSliderDown(true);
    bar->setSliderPosition(-20);
    EXPECT_EQ(scrolls, 1);
    EXPECT_EQ(bar->value(), 20);
    EXPECT_EQ(changes, 2);
    bar->setSliderDown(false);
    EXPECT_EQ(changes, 3);
}

TEST_F(Controls, ControlArrayKeepsIndexesNamesAndPassesTheIndex)
{
    ControlArray<OptionButton> options(QStringLiteral("Option1"));
    options.add(0, new OptionButton(&parent));
    options.add(2, new OptionButton(&parent)); // a gap at 1
    QList<int> clicked;
    options.on(&OptionButton::onClick, [&](int index) { clicked.append(index); });
    options[2]->setValue(true);
    options[0]->setValue(true);

    EXPECT_EQ(clicked, QList<int>({2, 0}));
    EXPECT_EQ(options[2]->objectName(), "Option1(2)");
    EXPECT_EQ(options[2]->index(), 2);
    EXPECT_EQ(parent.findChild<QRadioButton*>("Option1(2)"), options[2]);
    EXPECT_EQ(options.indexes(), QList<int>({0, 2}));
    EXPECT_EQ(options.at(1), nullptr);
    EXPECT_EQ(errorOf([&] { options[1]; }), 340);

    options.remove(2);
    EXPECT_EQ(options.count(), 1);
    EXPECT_EQ(parent.findChild<QRadioButton*>("Option1(2)"), nullptr);
}

TEST_F(Controls, KeyEventsFromTheKeyboardArePassedAsKeyHandlersExpect)
{
    struct Case
    {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        const char* text;
        int keyCode;
        int keyAscii;
    };
    const Case cases[] = {
        {Qt::Key_A, Qt::ShiftModifier, "A", 65, 65},
        {Qt::Key_5, Qt::KeypadModifier, "5", 101, '5'},
        {Qt::Key_Return, Qt::NoModifier, "\r", 13, 13},
        {Qt::Key_Escape, Qt::NoModifier, "\x1b", 27, 27},
        {Qt::Key_F12, Qt::NoModifier, "", 123, -1},
        {Qt::Key_Down, Qt::NoModifier, "", 40, -1},
        {Qt::Key_Tab, Qt::NoModifier, "\t", 9, -1},
        {Qt::Key_Delete, Qt::NoModifier, "\x7f", 46, -1},
        {Qt::Key_Eacute, Qt::NoModifier, "\u00e9", 0, 0xE9},
        {Qt::Key_E, Qt::AltModifier, "e", 69, -1},
    };
    for (const Case& test : cases) {
        QKeyEvent event(QEvent::KeyPress, test.key, test.modifiers, QString::fromUtf8(test.text));
        EXPECT_EQ(keyCodeOf(&event), test.keyCode) << test.key;
        EXPECT_EQ(keyAsciiOf(&event), test.keyAscii) << test.key;
    }
}
