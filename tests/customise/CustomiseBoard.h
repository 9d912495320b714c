#pragma once

#include "EngineLink.h"
#include "RecordingSoundPlayer.h"
#include "TestMain.h"
#include "cData.h"
#include "cSound.h"
#include "frmMain.h"
#include "mFreecell.h"
#include "m_Main.h"

#include <QDir>
#include <QFile>
#include <memory>

// The running program around a customisation dialog: a fresh home, the global objects, the
// catalogue and the loaded board window, and a sound player that records what plays.
class CustomiseBoard {
public:
    CustomiseBoard() {
        m_Main::hooks() = {};
        m_Main::hooks().SelectGame = [] {};
        m_Main::CreateGlobals();
        mFreecell::InitCatalogue();
        form = std::make_unique<frmMain>();
        gMain = form.get();
        m_Main::LoadMain(form.get());
        form->resize(1100, 860);
    }
    ~CustomiseBoard() {
        EngineLink::AttachView(nullptr);
        form->SetUnloadHandler(nullptr);
        form.reset();
        gMain = nullptr;
        m_Main::ReleaseGlobals();
    }
    CustomiseBoard(const CustomiseBoard&) = delete;
    CustomiseBoard& operator=(const CustomiseBoard&) = delete;

    // Gives the event a sound file of its own, so that playing it shows in `sounds`.
    QString GiveSound(const QString& tag) {
        const QString path = QDir(home.Root()).filePath(tag + ".wav");
        QFile f(path);
        if (f.open(QIODevice::WriteOnly)) f.write("RIFF");
        gSound->SetSound(tag, path);
        return path;
    }

    orvane::test::TestHome home;
    orvane::test::RecordingSoundPlayer sounds;
    std::unique_ptr<frmMain> form;
};
