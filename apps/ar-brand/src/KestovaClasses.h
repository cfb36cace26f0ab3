#pragma once

// Registers the scene scripts' component classes for scene loading, and declares the ranges of
// the build numbers they read.
void registerKestovaClasses();
