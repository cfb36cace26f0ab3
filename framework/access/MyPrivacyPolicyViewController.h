#pragma once

#include "ui/ViewController.h"

#include <memory>

namespace ui {
class TextView;
}

// Shows the privacy text the server delivers as the constant
// "PRIVACY_POLICY" (3 characters or more, "\n" written as a backslash and n
// becoming a line break); otherwise the layout's own text stays.
class MyPrivacyPolicyViewController : public ui::ViewController {
public:
    MyPrivacyPolicyViewController();

    void viewDidLoad() override;
    void openMenu();

    const ui::LayoutBindings* layoutBindings() const override;

    std::weak_ptr<ui::TextView> text;
};
