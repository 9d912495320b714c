#pragma once

#include "TestHome.h"
#include "cData.h"

namespace orvane::test {

// The application data as start-up sets it (product "Orvane 5.0", 62 games, "tavrel.chm",
// "vq"), installed as gData while it lives. The catalogue rows are left empty; tests above the
// engine fill them with mFreecell::InitCatalogue().
class TestData {
public:
    TestData() {
        previous_ = gData;
        data_.InitCD(QStringLiteral("Orvane"), QStringLiteral("5.0"), 62,
                     QStringLiteral("tavrel.chm"), QStringLiteral("vq"));
        gData = &data_;
    }
    ~TestData() { gData = previous_; }
    TestData(const TestData&) = delete;
    TestData& operator=(const TestData&) = delete;

    cData& Data() { return data_; }

private:
    cData data_;
    cData* previous_ = nullptr;
};

// A fresh home with the application data in it, for a test function of the services.
struct DataHome {
    TestHome home;
    TestData data;
};

} // namespace orvane::test
