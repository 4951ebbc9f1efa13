// The fixture of the chart settings dialog tests: the chart selection fixture's folders and
// state, and a way to open a dialog modal with the user's work queued.
#pragma once

#include "chartsel/chartseltest.h"
#include "platform/ui/dialogs.h"

#include <functional>
#include <utility>
#include <vector>

namespace settingstest {

class SettingsTest : public chartseltest::ChartSelTest
{
protected:
    template <class F> static void open(std::function<void(F&)> work)
    {
        platform::script().window<F>(std::move(work));
        F::instance().showModal();
    }
    // The message boxes shown, as (title, text).
    static std::vector<std::pair<QString, QString>> messages()
    {
        std::vector<std::pair<QString, QString>> out;
        for (const platform::DialogRecord& r : platform::dialogLog()) {
            if (r.kind == QLatin1String("msgbox")) {
                out.emplace_back(r.title, r.text);
            }
        }
        return out;
    }
    static QString ini(const char* section, const char* key)
    {
        return frame::ReadIni(QString::fromLatin1(section), QString::fromLatin1(key));
    }
    // Leaves a box as the user does: the focus moves on.
    static void leave(platform::TextBox* box, platform::Form& form)
    {
        Q_UNUSED(form);
        if (box->onLostFocus) {
            box->onLostFocus();
        }
    }
};

} // namespace settingstest
