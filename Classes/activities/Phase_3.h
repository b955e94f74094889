#pragma once

#include "Classes/frame/ActivityFrame.h"

#include <string>

namespace engine {
struct Acceleration;
class Event;
class ParticleSystem;
class ProgressTimer;
class Scene;
class SkeletonAnimation;
class Sprite;
}  // namespace engine

// Activity 3, catching books: books and bombs fall from above the window and the girl, steered
// by tilting the device, catches them. A bomb empties her hands and stuns her for 2 s. When the
// 90 s dial runs out, 50 books or more win.
class Phase_3 : public ActivityFrame {
public:
    static engine::Scene* createScene();
    static Phase_3* create();
    bool init() override;
    void onExit() override;

    void ViewStart() override;
    // Called by the accelerometer's listener, one reading a frame while the sensor is on.
    void onAcceleration(engine::Acceleration* acceleration, engine::Event* event);

protected:
    void resetCounters() override;

private:
    void buildLayout();
    void BooksDroppingEffect(float dt);
    void BombDroppingEffect(float dt);
    // Whether the falling object meets the girl's hands, and what it does to her if it does.
    void collectionChecking(engine::Sprite* object);
    void RandomVocal();
    void Random_Animation(float dt);
    // A falling object of the picture, tagged with its kind, from above the window at x.
    void dropObject(const std::string& picture, int tag, float x);
    void catchBomb(engine::Sprite* bomb);
    void catchBook(engine::Sprite* book);
    void showCount();
    // The end of the 90 s dial.
    void timeUp();

    int bookNumber_ = 1;
    int caughtCount_ = 0;
    bool blocked_ = false;
    engine::ParticleSystem* blastParticles_ = nullptr;
    engine::SkeletonAnimation* girl_ = nullptr;
    // Her hands, where the falling objects are caught: they go with her.
    engine::Node* hands_ = nullptr;
    engine::ProgressTimer* timerFill_ = nullptr;
    engine::Sprite* timerFrame_ = nullptr;
    engine::Sprite* tiltIcon_ = nullptr;
    unsigned vocalId_ = 0;
    engine::Sprite* background_ = nullptr;
};
