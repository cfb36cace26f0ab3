#!/usr/bin/env bash
# The per-application assembly refuses a class that shadows a framework class
# unless the application lists it in REPLACES, and a listed class that
# replaces nothing.
#
#   replaced-classes.sh PROJECT_SOURCE_DIR
set -euo pipefail
source_dir=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

mkdir -p "$work/project/framework/core" "$work/project/apps/demo/src"
printf '#pragma once\nint value();\n' >"$work/project/framework/core/MyThing.h"
printf '#include "MyThing.h"\nint value() { return 1; }\n' >"$work/project/framework/core/MyThing.cpp"
printf '#pragma once\nint value();\n' >"$work/project/apps/demo/src/MyThing.h"
printf '#include "MyThing.h"\nint value() { return 2; }\n' >"$work/project/apps/demo/src/MyThing.cpp"

# configure NAME REPLACES...: configures the assembly; output in $work/NAME.log.
configure() {
  local name=$1
  shift
  cat >"$work/project/CMakeLists.txt" <<CMAKE
cmake_minimum_required(VERSION 3.25)
project(ReplacedClasses LANGUAGES CXX)
include($source_dir/cmake/Modules.cmake)
add_native_app_library(demo_core APP_DIR \${PROJECT_SOURCE_DIR}/apps/demo REPLACES $*)
CMAKE
  rm -rf "$work/build"
  cmake -S "$work/project" -B "$work/build" >"$work/$name.log" 2>&1
}

# says NAME TEXT: whether the configuration's messages (lines joined) hold the text.
says() {
  tr '\n' ' ' <"$work/$1.log" | tr -s ' ' | grep -qF -- "$2"
}

fail() {
  echo "replaced-classes: $*" >&2
  exit 1
}

if configure unlisted; then fail "a replacement that is not listed was accepted"; fi
says unlisted "MyThing.cpp replaces the framework's MyThing, which demo_core does not list in REPLACES" || { cat "$work/unlisted.log"; fail "no message naming the class"; }
configure listed MyThing || { cat "$work/listed.log"; fail "a listed replacement was refused"; }
if configure stale MyThing MyOther; then fail "a listed class that replaces nothing was accepted"; fi
says stale "demo_core lists MyOther in REPLACES" || { cat "$work/stale.log"; fail "no message naming the stale class"; }
echo "replaced-classes: passed"
