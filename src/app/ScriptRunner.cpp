#include "app/ScriptRunner.h"

#include <filesystem>
#include <iostream>

#include "app/MenuScript.h"
#include "app/UiLookup.h"
#include "engine/core/Engine.h"
#include "engine/core/EventLog.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/render/RenderModule.h"
#include "progression/CarInfo.h"
#include "progression/CarsModel.h"
#include "progression/UserModel.h"
#include "race/Game.h"
#include "vehicles/CarPlayer.h"

using engine::EventLine;
using engine::EventLog;
using Kind = ScriptStep::Kind;

namespace {

int CarId(const CarInfo* info) { return info ? info->Tpl().ID : -1; }

void WriteProfile() {
    const UserModel& user = UserModel::Instance();
    const CarsModel& cars = CarsModel::Instance();
    EventLine line("profile");
    line.Int("level", user.CurrentLevel())
        .Int("diamond", user.Diamond())
        .Int("card", user.Card())
        .Str("nickname", user.Nickname())
        .Int("currentCar", CarId(cars.CurrentCarInfo()))
        .Int("selectedCar", CarId(cars.SelectedCarInfo()));
    EventLog::Write(line);
}

}  // namespace

ScriptRunner::ScriptRunner(RaceScript script, std::unique_ptr<engine::InputSource> inner)
    : m_script(std::move(script)), m_inner(std::move(inner)) {}

void ScriptRunner::Sample(engine::Input& input, float time) {
    if (m_inner) m_inner->Sample(input, time);
    ReleaseLastFrame(input);
    CheckLastShot();
    const float now = engine::Time::UnscaledTime();
    if (m_swipe && ContinueSwipe(input, now)) return;
    const auto& steps = m_script.Steps();
    while (m_next < steps.size() && !m_failed) {
        const ScriptStep& step = steps[m_next];
        if (now < m_base + step.time) break;
        if (!m_due.empty() && GivesInput(step.kind)) break;  // after the queued lines, next frame
        const Outcome outcome = Run(step, input, now);
        if (outcome == Outcome::Waiting) break;
        ++m_next;
        if (outcome == Outcome::DoneForThisFrame) break;
    }
}

// A tap's pointer goes back where it was, and keys pressed by `key` come up,
// one frame later.
void ScriptRunner::ReleaseLastFrame(engine::Input& input) {
    if (m_restorePointer) input.MovePointer(*m_restorePointer);
    m_restorePointer.reset();
    for (engine::Key key : m_keysDown) {
        input.SetKey(key, false);
        if (key == engine::Key::Space) input.Release(engine::PointerHolder::SpaceBar);
    }
    m_keysDown.clear();
}

// A tap or a key ends the frame's steps: the UI answers it in this frame's
// input pass, and what follows (another tap, a waitfor) must see the answer.
ScriptRunner::Outcome ScriptRunner::Run(const ScriptStep& step, engine::Input& input, float now) {
    switch (step.kind) {
        case Kind::Press: input.Press(engine::PointerHolder::Mouse); return Outcome::Done;
        case Kind::Release: input.Release(engine::PointerHolder::Mouse); return Outcome::Done;
        case Kind::Focus: input.SetFocus(step.gained); return Outcome::Done;
        case Kind::Key: Key(step, input); return Outcome::DoneForThisFrame;
        case Kind::Tap: return Tap(step, input);
        case Kind::Swipe: StartSwipe(step, input); return Outcome::DoneForThisFrame;
        // Text entry is input too: it must land before a tap that follows takes the focus away.
        case Kind::Type: MenuScript::Type(step.name); return Outcome::Done;
        case Kind::WaitFor: return WaitFor(step, now) ? Outcome::Done : Outcome::Waiting;
        // A shot shows this frame as it stands: what follows waits for the next.
        case Kind::Shot: m_due.push_back(step); return Outcome::DoneForThisFrame;
        default: m_due.push_back(step); return Outcome::Done;
    }
}

bool ScriptRunner::GivesInput(Kind kind) {
    switch (kind) {
        case Kind::Press:
        case Kind::Release:
        case Kind::Tap:
        case Kind::Key:
        case Kind::Focus:
        case Kind::Swipe:
        case Kind::Type: return true;
        default: return false;
    }
}

bool ScriptRunner::WaitFor(const ScriptStep& step, float now) {
    if (UiLookup::IsReady(step.name) || engine::SceneManager::ActiveSceneName() == step.name) {
        m_base = now;
        return true;
    }
    if (now >= m_base + step.time + step.timeout) {
        Fail(step, "\"" + step.name + "\" was not visible and interactable within " +
                       EventLog::FormatNumber(step.timeout) + " s");
    }
    return false;
}

ScriptRunner::Outcome ScriptRunner::Tap(const ScriptStep& step, engine::Input& input) {
    engine::GameObject* element = UiLookup::Find(step.name, true);
    if (!element) {
        Fail(step, "no visible, interactable element \"" + step.name + "\" to tap");
        return Outcome::DoneForThisFrame;
    }
    if (!UiLookup::Started(*element)) return Outcome::Waiting;  // its handlers are wired at this frame's starts
    m_restorePointer = input.PointerPosition();
    input.MovePointer(UiLookup::PointerPosition(*element));
    input.Press(engine::PointerHolder::Mouse);
    input.Release(engine::PointerHolder::Mouse);
    WriteTap(*element);
    return Outcome::DoneForThisFrame;
}

// {"event":"tap","name":..} with the element's whole path, which a
// recording of a window run writes for the same tap too.
void ScriptRunner::WriteTap(const engine::GameObject& element) {
    EventLog::Write(EventLine("tap").Str("name", UiLookup::PathOf(element)));
}

void ScriptRunner::Key(const ScriptStep& step, engine::Input& input) {
    input.SetKey(step.key, true);
    if (step.key == engine::Key::Space) input.Press(engine::PointerHolder::SpaceBar);
    m_keysDown.push_back(step.key);
}

// The drag of a swipe: down at its start, across the screen over
// MenuScript::SWIPE_TIME, up at its end; the pointer then goes back.
void ScriptRunner::StartSwipe(const ScriptStep& step, engine::Input& input) {
    const auto [from, to] = MenuScript::SwipePath(step.number);
    m_swipe = Swipe{from, to, engine::Time::UnscaledTime(), input.PointerPosition(), step.number};
    input.MovePointer(from);
    input.Press(engine::PointerHolder::Mouse);
}

// The "swipe" event goes with the release, where the garage acts on it and
// where a recording of a window's drag can write it too.
bool ScriptRunner::ContinueSwipe(engine::Input& input, float now) {
    if (!MenuScript::SwipeEnds(m_swipe->start, now)) {
        input.MovePointer(glm::mix(m_swipe->from, m_swipe->to, (now - m_swipe->start) / MenuScript::SWIPE_TIME));
        return true;
    }
    input.MovePointer(m_swipe->to);
    input.Release(engine::PointerHolder::Mouse);
    MenuScript::WriteSwipe(m_swipe->dx);
    m_restorePointer = m_swipe->restore;
    m_swipe.reset();
    return true;  // the release is this frame's input
}

// The steps queued before a failure at the input step still run: their
// lines come first, then the failure's.
void ScriptRunner::RunGameSteps() {
    std::vector<ScriptStep> due;
    due.swap(m_due);
    for (const ScriptStep& step : due) {
        if (m_failed && !m_pendingFailure) return;
        RunGameStep(step);
    }
    if (m_pendingFailure) {
        WriteFailure(m_pendingFailure->line, m_pendingFailure->reason);
        m_pendingFailure.reset();
    }
}

void ScriptRunner::RunGameStep(const ScriptStep& step) {
    Game* game = Game::Current();
    switch (step.kind) {
        case Kind::Dump: Dump(game); break;
        case Kind::Revive:
            if (game && game->Player() && game->Player()->Scrapped()) game->Revive();
            break;
        case Kind::End:
            m_ended = true;
            engine::Engine::Current().RequestQuit();
            break;
        case Kind::Read: Read(step); break;
        case Kind::Profile: WriteProfile(); break;
        case Kind::Shot: Shoot(step); break;
        default: break;
    }
}

// The file is removed first, so that a picture of an earlier run cannot
// pass for this one.
void ScriptRunner::Shoot(const ScriptStep& step) {
    auto* render = engine::Engine::Current().GetModule<engine::RenderModule>();
    if (!render) return;
    std::error_code ec;
    std::filesystem::remove(step.name, ec);
    render->CaptureNow(step.name);
    m_lastShot = step;
}

void ScriptRunner::CheckLastShot() {
    if (!m_lastShot) return;
    const ScriptStep shot = *m_lastShot;
    m_lastShot.reset();
    std::error_code ec;
    if (!std::filesystem::exists(shot.name, ec)) Fail(shot, "the screenshot " + shot.name + " could not be written");
}

void ScriptRunner::Read(const ScriptStep& step) {
    const engine::GameObject* element = UiLookup::Find(step.name, false);
    const std::string* text = element ? UiLookup::TextOf(*element) : nullptr;
    if (!text) {
        Fail(step, "no visible element \"" + step.name + "\" with a text to read");
        return;
    }
    EventLog::Write(EventLine("text").Str("name", step.name).Str("value", *text));
}

void ScriptRunner::Fail(const ScriptStep& step, const std::string& reason) {
    const bool first = !m_failed;
    m_failed = true;
    engine::Engine::Current().RequestQuit(ERROR_STATUS);
    if (!first) return;
    if (m_due.empty()) {
        WriteFailure(step.line, reason);
    } else {
        m_pendingFailure = Failure{step.line, reason};
    }
}

void ScriptRunner::WriteFailure(int line, const std::string& reason) {
    EventLog::Write(EventLine("scriptError").Int("line", line).Str("reason", reason));
    std::cerr << "kestrova: script line " << line << ": " << reason << '\n';
}

void ScriptRunner::StoppedAtLimit(float seconds, bool mustEnd) {
    if (m_failed || m_ended || (!mustEnd && Finished())) return;
    const auto& steps = m_script.Steps();
    const bool stepsLeft = m_next < steps.size();
    const int line = stepsLeft ? steps[m_next].line : (steps.empty() ? 0 : steps.back().line);
    m_failed = true;
    WriteFailure(line, "the run reached its limit of " + EventLog::FormatNumber(seconds) + " s before the script's end" +
                           (stepsLeft ? "" : " (it has no end command)"));
    engine::Engine::Current().RequestQuit(ERROR_STATUS);
}

void ScriptRunner::Dump(const Game* game) {
    const CarPlayer* p = game ? game->Player() : nullptr;
    EventLine line("state");
    line.Int("level", game ? game->LevelTpl().ID : -1)
        .Int("type", game ? game->LevelTpl().Type : 0)
        .Int("diamonds", game ? game->DiamondGot() : 0)
        .Int("cards", game ? game->CardGot() : 0)
        .Int("streak", game ? game->ContinuousOvertake() : 0);
    if (p) {
        line.Float("z", p->Position().z)
            .Float("x", p->Position().x)
            .Float("speed", p->Speed())
            .Str("lane", p->DrivingLine == DrivingLineType::Left ? "Left" : "Right")
            .Float("health", p->Health());
    }
    line.Bool("gameOver", game && game->IsGameOver())
        .Bool("reached", p && p->Reached())
        .Bool("scrapped", p && p->Scrapped());
    EventLog::Write(line);
}
