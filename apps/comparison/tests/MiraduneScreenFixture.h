#pragma once
// The comparison screens in a key window on a test clock, driven as a person
// would through the automation runner, with the store of MiraduneFixture.

#include "MiraduneFixture.h"
#include "ScreenDriver.h"

class MiraduneScreenFixture : public MiraduneFixture, protected ScreenDriver {
protected:
    void SetUp() override {
        MiraduneFixture::SetUp();
        installHeldAdapter();
    }
};
