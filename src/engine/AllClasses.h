#pragma once
// One call that registers every stored component class of the program for reading
// from project files (and their plain constructors for tools and checks).
namespace kdv {

void RegisterAllComponentClasses();

}  // namespace kdv
