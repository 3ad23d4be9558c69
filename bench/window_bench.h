// What the benchmarks that drive the real main window share: dialogs that never wait for anyone,
// and a percentile of measured times.
#pragma once

#include <algorithm>
#include <optional>
#include <vector>

#include "app/modal_ui.h"

namespace zorvik {

// Accepts every message; nothing else is ever asked.
class SilentModalUi : public ModalUi {
public:
    void showMessage(QWidget*, const QString&, const QString&) override {}
    std::optional<QString> askText(QWidget*, const QString&, const QString&, const QString&) override {
        return std::nullopt;
    }
    std::optional<QString> openFileName(QWidget*, const FileDialogOptions&) override { return std::nullopt; }
    std::optional<QString> saveFileName(QWidget*, const FileDialogOptions&) override { return std::nullopt; }
    bool choosePrinter(QWidget*, QPrinter&) override { return false; }
    void setBusyCursor(bool) override {}
};

// The value below which the fraction p of the values lie; 0 for none.
inline double percentile(std::vector<double> values, double p) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    return values[static_cast<size_t>(p * static_cast<double>(values.size() - 1))];
}

}  // namespace zorvik
