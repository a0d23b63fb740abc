/*
 * Replaces the global operator new and delete for the whole test program, routing every form
 * through malloc and free. Making a probe zeroes the shared count and largest size and turns
 * recording on; destroying it turns recording off, so only allocations made while a probe lives
 * are counted.
 */
#include "support/allocation_probe.h"

#include <cstdlib>
#include <new>

namespace {
bool g_active = false;
std::size_t g_largest = 0;
std::size_t g_count = 0;

void* Allocate(std::size_t size) {
  if (g_active) {
    ++g_count;
    if (size > g_largest) g_largest = size;
  }
  // A zero-size request still gets a block, of one byte.
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
}  // namespace

void* operator new(std::size_t size) {
  return Allocate(size);
}
void* operator new[](std::size_t size) {
  return Allocate(size);
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete[](void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
  std::free(p);
}

namespace quill::testing {

AllocationProbe::AllocationProbe() {
  g_largest = 0;
  g_count = 0;
  g_active = true;
}
AllocationProbe::~AllocationProbe() {
  g_active = false;
}
std::size_t AllocationProbe::Largest() const {
  return g_largest;
}
std::size_t AllocationProbe::Count() const {
  return g_count;
}

}  // namespace quill::testing
