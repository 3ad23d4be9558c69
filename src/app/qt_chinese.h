// Qt's own dialogs and buttons in Chinese, like every other word of the program.
#pragma once

namespace zorvik {

// Installs Qt's Chinese translation, built into the program, in the running application.
// Call once, before the first window opens; false when the translation could not be read.
bool installQtChinese();

}  // namespace zorvik
