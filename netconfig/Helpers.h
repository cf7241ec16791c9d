#pragma once

// Small utilities the program's windows share.

class QWidget;

namespace NetConfig {

// Labels with a mnemonic ("&Name:") in a grid lead to the field beside them.
void LinkBuddies(QWidget *root);

} // namespace NetConfig
