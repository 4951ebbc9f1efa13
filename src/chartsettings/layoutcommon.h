// What the chart layout dialogs share: their frame of label, box and OK, and the texts they
// store.
#pragma once

#include "platform/ui/controls.h"
#include "platform/ui/forms.h"

#include <QLatin1String>
#include <QString>

namespace chartsettings::layout {

// Writes one [Charts] key; a failed write is ignored, as the dialogs promise.
void writeChartsKey(QLatin1String key, const QString& value);

// The number as the settings file keeps it: "12", "100.5", "-1".
QString numberText(double value);

// An OK button at the bottom of `form`'s client area.
platform::CommandButton* okButton(platform::Form& form, int left, int top);

// The message of a refused value, with the focus back in `box`.
void refuse(platform::TextBox& box, const QString& message, const QString& title);

} // namespace chartsettings::layout
