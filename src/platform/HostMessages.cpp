#include "platform/HostMessages.h"

#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Quoted.h"
#include "engine/Scene.h"

bool SendToGameObject(const std::string& objectName, const std::string& method, const std::string& argument) {
    engine::Scene* scene = engine::Scene::Current();
    engine::Node* object = scene ? scene->root()->FindChild(objectName) : nullptr;
    if (object && object->SendMessage(method, argument)) return true;
    engine::Log::Warning("host: the game's " + engine::Quoted(objectName) + " did not take " + engine::Quoted(method));
    return false;
}
