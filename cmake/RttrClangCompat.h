#pragma once
// Included first in every clang build. RTTR's type.h gives type::create a default argument
// std::vector<argument>() while argument is still only declared. g++ instantiates the vector's
// destructor at the end of the file; clang instantiates constexpr members at once and fails on
// the incomplete type. Declaring the two destructors as specialisations before RTTR, and
// defining them once argument is complete, lets clang wait as g++ does.

#include <vector>

namespace rttr {
class argument;
}

template <>
constexpr std::_Vector_base<rttr::argument, std::allocator<rttr::argument>>::~_Vector_base() noexcept;
template <>
constexpr std::vector<rttr::argument>::~vector() noexcept;

#include <rttr/type>
#include <rttr/argument.h>

template <>
constexpr std::_Vector_base<rttr::argument, std::allocator<rttr::argument>>::~_Vector_base() noexcept {
    _M_deallocate(_M_impl._M_start, static_cast<std::size_t>(_M_impl._M_end_of_storage - _M_impl._M_start));
}
template <>
constexpr std::vector<rttr::argument>::~vector() noexcept {
    std::_Destroy(this->_M_impl._M_start, this->_M_impl._M_finish, _M_get_Tp_allocator());
}
