#pragma once

#include <string>

// A registering person's details. Nothing in the applications fills or reads one.
class MyRegistrationData {
public:
    const std::string& name() const { return _name; }
    void setName(std::string name) { _name = std::move(name); }
    const std::string& surname() const { return _surname; }
    void setSurname(std::string surname) { _surname = std::move(surname); }
    const std::string& specialisation() const { return _specialisation; }
    void setSpecialisation(std::string specialisation) { _specialisation = std::move(specialisation); }

private:
    std::string _name;
    std::string _surname;
    std::string _specialisation;
};
