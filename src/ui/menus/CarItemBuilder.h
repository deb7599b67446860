#pragma once
// Builds one entry of the garage's car list ("CarItem<id>"): the car's
// picture and name, the lock group (cover, lock and price pill), the frame
// of the shown car and the tick of the raced one.
namespace engine {
class GameObject;
}
class CarInfo;
class CarItem;

class CarItemBuilder {
public:
    static CarItem* Build(engine::GameObject* list, const CarInfo& info);

private:
    static void Picture(engine::GameObject* entry, CarItem* item, int carId);
    static void LockGroup(engine::GameObject* entry, CarItem* item);
    static void Selection(engine::GameObject* entry, CarItem* item);
};
