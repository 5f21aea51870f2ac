#pragma once
// The run controller as its battle HUD sees it. The controller (a node) implements this and
// hands itself to `Combat::setParent`; the HUD finds these operations on its parent node and
// does nothing of them while its parent does not provide them.
namespace kx {

class CombatHost {
 public:
  virtual ~CombatHost() = default;

  // The laser: starts the beam-follow timer, and the laser's show with its beams.
  virtual void JIguangdiaodu() = 0;
  virtual void createJiGuangpao() = 0;

  // The controller's `cantouch` (2 once the start delay is over).
  virtual int getCantouch() const = 0;
  // The controller's firing switch `bulletstate`.
  virtual void setBulletstate(bool on) = 0;
  // The `RoleActionState` of the hero (`roleTab`); 0 when there is no hero.
  virtual int getRoleActionState() const = 0;
  // The bullet layer's laser beam counter `id`.
  virtual void setBeamId(int id) = 0;

  // The laser's field freeze: stops the map tick `cc`, the backdrop's scroll timer, the bullet
  // and monster layers' frame updates and the controller's own; takes the hero's drag control
  // away (`setTouchFalse`), hides its muzzle flash when it exists and pauses its body armature.
  virtual void laserFreeze() = 0;
  // The end of that freeze: starts the bullet layer, the monster layer and the backdrop again
  // (`startSchedule`), then `mapAction`, then gives the hero its drag control back
  // (`addRoleTouch`).
  virtual void laserResume() = 0;

  // The boss warning: the hero stops firing (`isbullet` false) and its muzzle flash hides when
  // it exists.
  virtual void stopRoleFire() = 0;
};

}  // namespace kx
