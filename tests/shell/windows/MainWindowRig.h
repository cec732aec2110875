/*
 * Builds the real main window for a test session in a temporary app folder, wires an Appearance to
 * its labels, white panel and look menu actions, and adds the auxiliary windows on top, skipping
 * the program's start-up sequence.
 */
#pragma once

#include "LookFixture.h"

#include "fakes/FakeFrontend.h"
#include "fakes/FakePlatform.h"
#include "fakes/FakeServices.h"

#include "core/Services.h"
#include "core/Session.h"
#include "core/SettingsStore.h"
#include "shell/AuxiliaryWindows.h"
#include "shell/MainWindow.h"

#include <memory>

/// The real main window with its look and the auxiliary windows, without the start-up sequence.
struct MainWindowRig
{
    // app, boxes and the fakes are declared before session and window, so they exist while the
    // constructor runs and are destroyed after the window. Background 1 is chosen before the
    // auxiliary windows are made, so they start from a set look. look and aux are raw pointers
    // that are given the window and its objects.
    MainWindowRig()
    {
        session.appDir = app.path();
        window = std::make_unique<Shell::MainWindow>(session);
        Shell::AppearanceView view;
        view.background = window->clientArea();
        for (int i = 0; i < 9; ++i)
            view.history[static_cast<std::size_t>(i)] = window->historyLine(i);
        view.answer = window->answerLine();
        view.userName = window->userNameLabel();
        view.mood = window->moodIndicator();
        view.version = window->versionLabel();
        view.panel = window->whitePanel();
        const Shell::MenuActions& a = window->actions();
        look = new Shell::Appearance(session.state, app.path(), view,
                                     {a.originalLook, a.cloudsNoon, a.cloudsEvening, a.cloudsNight, a.chooseSkin, a.transparency, a.animations},
                                     window.get());
        look->chooseBackground(1);
        aux = new Shell::AuxiliaryWindows(*window, session, services, *look);
        window->show();
    }

    AppFolder app;
    BoxRecorder boxes;
    FakeServices<> fakes;
    Core::Services& services = fakes.services;
    Core::MemorySettingsStore& settings = fakes.settings;
    FakePlatform& platform = fakes.platform;
    Core::Session session;
    std::unique_ptr<Shell::MainWindow> window;
    Shell::Appearance* look = nullptr;
    Shell::AuxiliaryWindows* aux = nullptr;
};
