#pragma once

// The engine's scene, UI, sound and animation classes by name, for headers that only hold pointers or
// handles to them.
namespace engine {
class Animator;
class AudioClip;
class AudioSource;
class Button;
class Camera;
class CanvasGroup;
class CanvasScaler;
class ClipPlayer;
class Collider;
class Component;
class Culture;
class Dropdown;
class EventTrigger;
class GameObject;
class Image;
class InputField;
class Material;
class MeshRenderer;
class NavAgent;
class ParticleSystem;
class RawImage;
class RectTransform;
class ScrollRect;
class Settings;
class SkeletalAnimation2D;
class Slider;
class Template;
class Text;
class Toggle;
class Transform;
class UdpSocket;
}  // namespace engine
