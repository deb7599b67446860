#include "race/Game.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "vehicles/CarPlayer.h"

namespace {

// Strictly less, never equal: cars at one z keep no particular order.
bool CompareCarsByZ(const Car* a, const Car* b) { return a->GetTransform().Position().z < b->GetTransform().Position().z; }

}  // namespace

void Game::SetPlayer(CarPlayer* player) {
    m_player = player;
    m_importantCars.push_back(player);
    AddCars({player});
}

void Game::AddCars(const std::vector<Car*>& cars) {
    m_allCars.insert(m_allCars.end(), cars.begin(), cars.end());
    SortCars();
    UpdateCarsZIndex();
}

void Game::DestroyNpcCar(Car* npc) {
    Remove(npc);
    UpdateCarsZIndex();
    engine::GameObject::Destroy(&npc->Object());
}

void Game::OnCarDestroyed(Car* car) {
    if (car == m_player) m_player = nullptr;
    std::erase(m_importantCars, car);
    if (std::find(m_allCars.begin(), m_allCars.end(), car) == m_allCars.end()) return;
    Remove(car);
    UpdateCarsZIndex();
}

// Insertion sort: the roster is re-sorted every step and is nearly in order
// already, so this is linear in practice and never allocates.
void Game::SortCars() {
    for (std::size_t i = 1; i < m_allCars.size(); ++i) {
        Car* car = m_allCars[i];
        std::size_t j = i;
        for (; j > 0 && CompareCarsByZ(car, m_allCars[j - 1]); --j) m_allCars[j] = m_allCars[j - 1];
        m_allCars[j] = car;
    }
}

void Game::UpdateCarsZIndex() {
    for (std::size_t i = 0; i < m_allCars.size(); ++i) m_allCars[i]->ZIndex = static_cast<int>(i);
}

void Game::OnPhysicsStep() {
    SortCars();
    UpdateCarsZIndex();
}

void Game::Remove(Car* car) {
    std::erase(m_allCars, car);
    car->ZIndex = -1;
}
