#pragma once

// Registers the scene scripts' component classes for scene loading.
void registerKestovaClasses();
