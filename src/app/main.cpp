#include <iostream>

int main() { std::cout << "spanwright\n"; }
