#pragma once
// The records of a car template file (content/cars/*.json). Units: metres,
// kilograms, newtons, newton-metres, seconds. Names of objects are parts of
// the template's model ("Wheel_FL", "Triggers/Front"). See CarTemplateLoader
// for what each becomes and which values are refused.
#include <string>
#include <vector>

struct FrictionData {
    float extremumSlip = 0.0f;
    float extremumValue = 0.0f;
    float asymptoteSlip = 0.0f;
    float asymptoteValue = 0.0f;
    float stiffness = 1.0f;

    template <class V>
    void Fields(V& v) {
        v("extremumSlip", extremumSlip);
        v("extremumValue", extremumValue);
        v("asymptoteSlip", asymptoteSlip);
        v("asymptoteValue", asymptoteValue);
        v("stiffness", stiffness);
    }
};

struct WheelData {
    float radius = 0.0f;
    float mass = 20.0f;
    float suspension = 0.0f;  // travel below the mount
    float spring = 0.0f;      // N/m
    float damper = 0.0f;      // N/(m/s)
    FrictionData forwardFriction;
    FrictionData sidewaysFriction;

    template <class V>
    void Fields(V& v) {
        v("radius", radius);
        v("mass", mass);
        v("suspension", suspension);
        v("spring", spring);
        v("damper", damper);
        v("forwardFriction", forwardFriction);
        v("sidewaysFriction", sidewaysFriction);
    }
};

struct AxleData {
    std::string left;   // visual wheel objects
    std::string right;
    bool motor = false;
    bool steering = false;
    WheelData wheel;

    template <class V>
    void Fields(V& v) {
        v("left", left);
        v("right", right);
        v("motor", motor);
        v("steering", steering);
        v("wheel", wheel);
    }
};

struct BodyData {
    std::string object;         // the paintable body; carries the box collider
    std::vector<float> size;    // x, y, z
    std::vector<float> center;  // in the car's frame

    template <class V>
    void Fields(V& v) {
        v("object", object);
        v("size", size);
        v("center", center);
    }
};

struct LightsData {
    std::string head;            // head lights holder
    std::string special;         // flashing lights holder, optional
    std::string flashFirst;      // the two lights that blink in turn, optional
    std::string flashSecond;
    float flashTime = 0.25f;     // seconds each is on

    template <class V>
    void Fields(V& v) {
        v("head", head);
        v("special", special);
        v("flashFirst", flashFirst);
        v("flashSecond", flashSecond);
        v("flashTime", flashTime);
    }
};

struct SoundsData {
    std::string engine;  // clip names of the sound content ("engineloop")
    std::string brake;
    std::string idle;
    std::string low;
    std::string high;
    std::string special;
    std::vector<std::string> copStart;
    std::string copEnd;

    template <class V>
    void Fields(V& v) {
        v("engine", engine);
        v("brake", brake);
        v("idle", idle);
        v("low", low);
        v("high", high);
        v("special", special);
        v("copStart", copStart);
        v("copEnd", copEnd);
    }
};

struct CarTemplateData {
    std::string model;  // models/<model>.obj
    float mass = 0.0f;
    float drag = 0.0f;
    float angularDrag = 0.0f;
    std::string centerOfMass;  // marker object
    std::string frontWheel;    // marker object at the front axle
    BodyData body;
    std::vector<AxleData> axles;
    LightsData lights;
    SoundsData sounds;
    std::vector<std::string> children;  // named children the car code expects

    template <class V>
    void Fields(V& v) {
        v("model", model);
        v("mass", mass);
        v("drag", drag);
        v("angularDrag", angularDrag);
        v("centerOfMass", centerOfMass);
        v("frontWheel", frontWheel);
        v("body", body);
        v("axles", axles);
        v("lights", lights);
        v("sounds", sounds);
        v("children", children);
    }
};
