#pragma once

#include "TestHome.h"

#include <QApplication>
#include <QTest>
#include <memory>

// Like QTEST_MAIN, but the whole program runs in a fresh temporary home on the offscreen
// platform, so no test ever touches the real home folder or needs a display.
#define ORVANE_TEST_MAIN(TestObject)                                                               \
    int main(int argc, char** argv) {                                                              \
        qputenv("QT_QPA_PLATFORM", "offscreen");                                                   \
        auto home = std::make_unique<orvane::test::TestHome>();                                    \
        QApplication app(argc, argv);                                                              \
        /* Fonts at 96 dpi on every machine, but in a copy a test starts with a screen  */         \
        /* setting of its own.                                                          */         \
        if (!qEnvironmentVariableIsSet("ORVANE_TEST_SCREEN_DPI"))                                  \
            app.setAttribute(Qt::AA_Use96Dpi, true);                                               \
        TestObject tc;                                                                             \
        QTEST_SET_MAIN_SOURCE_PATH                                                                 \
        return QTest::qExec(&tc, argc, argv);                                                      \
    }
