#pragma once

namespace fc {

// Registers the rendering components (Camera, Light, MeshRenderer, ParticleEmitter, RenderEnvironment)
// for data loading and scripts.
void RegisterRenderTypes();

}  // namespace fc
