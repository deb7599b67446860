/*
 * Keeps a 1-based car id and sends each change of car through ShowCar, which picks the target,
 * reports it to CarsModel, moves the camera and then swaps the selection. Browsing changes the id
 * directly, while a SHOW_CAR event with another origin makes the scene read the id back from the
 * model.
 */
#include "ui/menus/MainScene.h"

#include <any>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "foundation/Dispatcher.h"
#include "foundation/EventName.h"
#include "progression/CarsModel.h"
#include "ui/menus/GarageCar.h"

using namespace engine;

void MainScene::OnStart() {
    m_camera = Camera::Main();
    CarsModel& model = CarsModel::Instance();
    const auto& infos = model.CarInfoList();
    for (std::size_t i = 0; i < Cars.size() && i < infos.size(); ++i) {
        if (Cars[i]) Cars[i]->SetCarInfo(infos[i].get());
    }
    if (m_camera && !Cars.empty() && Cars[0]) {
        // Must be measured before the first ShowCar, which moves the camera to a position built
        // from this offset.
        m_cameraOffset = m_camera->GetTransform().Position() - Cars[0]->GetTransform().Position();
    }
    if (CarInfo* current = model.CurrentCarInfo()) m_currentCarId = current->Tpl().ID;
    ShowCar(false);
    Dispatcher::Instance().AddObserver(&Object(), EventName::SHOW_CAR, [this](const std::any& param) {
        const Dispatcher::Param* p = Dispatcher::AsParam(param);
        // An event without a parameter counts as origin 0, so it is handled as a change from
        // outside.
        OnShowCarChanged(p ? p->intValue : 0);
    });
}

void MainScene::OnLateUpdate() {
    if (!m_camera || horizontalFieldOfView <= 0.0f || m_camera->Aspect() <= 0.0f) return;
    const float halfWidth = std::tan(glm::radians(horizontalFieldOfView * 0.5f));
    // Turns the wanted horizontal angle into the vertical one the camera takes. With 60 degrees
    // and an aspect of 0.5, tan 30 = 0.577, divided by 0.5 is 1.155, which gives about 98 degrees.
    m_camera->fieldOfView = glm::degrees(2.0f * std::atan(halfWidth / m_camera->Aspect()));
}

// The observer's lambda holds `this`, so it must not outlive the component.
void MainScene::OnDestroy() { Dispatcher::Instance().RemoveObserver(&Object(), EventName::SHOW_CAR); }

void MainScene::ShowLeftCar() {
    if (m_currentCarId < 2) return;
    --m_currentCarId;
    ShowCar(true);
}

void MainScene::ShowRightCar() {
    if (m_currentCarId > MAX_CARS - 1 || m_currentCarId >= static_cast<int>(Cars.size())) return;
    ++m_currentCarId;
    ShowCar(true);
}

void MainScene::ShowCar(bool tween) {
    const int index = m_currentCarId - 1;
    if (index < 0 || index >= static_cast<int>(Cars.size()) || !Cars[static_cast<std::size_t>(index)]) return;
    m_targetCar = Cars[static_cast<std::size_t>(index)];
    CarsModel::Instance().SetCurrentCar(m_targetCar->GetCarInfo(), ORIGIN);
    if (m_camera) {
        const Vec3 destination = m_targetCar->GetTransform().Position() + m_cameraOffset;
        // Stops a glide still under way, so quick browsing does not leave two tweens pulling the
        // camera.
        m_glide.Kill();
        if (tween) {
            m_glide = Tween::Move(m_camera->GetTransform(), destination, GLIDE_TIME).SetEase(Ease::InOutSine);
        } else {
            m_camera->GetTransform().SetPosition(destination);
        }
    }
    TurnSpotLightsOn();
}

void MainScene::TurnSpotLightsOn() {
    // Deselecting comes first, so showing the same car again still leaves it selected.
    if (m_currentCar) m_currentCar->SetSelected(false);
    m_currentCar = m_targetCar;
    if (m_currentCar) m_currentCar->SetSelected(true);
}

void MainScene::OnShowCarChanged(int origin) {
    // Ignores the echo of ShowCar's own SetCurrentCar, which would otherwise lead back into
    // ShowCar.
    if (origin == ORIGIN) return;
    if (CarInfo* current = CarsModel::Instance().CurrentCarInfo()) m_currentCarId = current->Tpl().ID;
    ShowCar(true);
}
