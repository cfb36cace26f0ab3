#include "MyPrivacyPolicyViewController.h"

#include "MyAppColors.h"
#include "MyConstants.h"
#include "MyDataManager.h"
#include "MyLocalizedText.h"
#include "MySystem.h"

#include "ui/LayoutBindings.h"
#include "ui/TextView.h"
#include "ui/Utf16.h"

using MyLocalizedText::localized;

MyPrivacyPolicyViewController::MyPrivacyPolicyViewController() {
    setTitle(localized("strlocPrivacyTitle"));
}

const ui::LayoutBindings* MyPrivacyPolicyViewController::layoutBindings() const {
    static const ui::LayoutBindings table{ui::outlet("text", &MyPrivacyPolicyViewController::text)};
    return &table;
}

void MyPrivacyPolicyViewController::viewDidLoad() {
    ui::ViewController::viewDidLoad();
    MyAppColors::instance()->updateTitleOnNavigationBarWithTitle(navigationItem(),
                                                                 localized("strlocPrivacyTitle"));
    MyAppColors::instance()->updateColorsOnNavigationBar(navigationController());
    auto constant = MyDataManager::instance()->getConstants("PRIVACY_POLICY");
    std::optional<std::string> privacy = constant ? constant->valueString() : std::nullopt;
    auto view = text.lock();
    if (!privacy || ui::utf16Length(*privacy) < 3 || !view)
        return;
    view->setText(MyLocalizedText::withLineBreaks(*privacy));
}

void MyPrivacyPolicyViewController::openMenu() {
    MySystem::openLateralMenu();
}
