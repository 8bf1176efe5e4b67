#pragma once
// Registers the automation commands of the input module:
//   {"cmd":"action","name":"Fire","state":"down|up|tap"}
//   {"cmd":"axis","name":"Move Horizontal","value":0.5}       held until changed (0 releases)
//   {"cmd":"pad","model":"ps4","state":"connect|disconnect"}  a virtual gamepad (models: HardwareTypes::Models)
//   {"cmd":"padElement","model":"ps4","element":4,"value":1}  press or push a template element of that pad
// Call once, after InputManager::Init.
namespace engine {

void RegisterInputAutomation();

}  // namespace engine
