#pragma once
// Which operand types a vector or matrix class combines with: its own element type and
// the lower-ranked extension types it lists (a complex vector takes a double vector, a
// double vector never takes a complex one).

#include <concepts>
#include <tuple>
#include <type_traits>

#include "netmath/base_matrix.h"
#include "netmath/base_vector.h"

namespace netmath_detail {

template <class S, class Tuple>
struct IsOneOf : std::false_type {};
template <class S, class... E>
struct IsOneOf<S, std::tuple<E...>> : std::bool_constant<(std::is_same_v<S, E> || ...)> {};

}  // namespace netmath_detail

/// A class of the vector family.
template <class V>
concept KVectorClass = requires {
  typename V::value_type;
  typename V::Extensions;
}
&&std::derived_from<V, KBaseVectorImp<typename V::value_type>>;

/// A class of the matrix family.
template <class M>
concept KMatrixClass = requires {
  typename M::value_type;
  typename M::Extensions;
}
&&std::derived_from<M, KBaseMatrixImp<typename M::value_type>>;

/// X (a vector or matrix class) combines with scalars of type S.
template <class X, class S>
concept KAdmitsScalar = std::is_same_v<S, typename X::value_type> ||
    netmath_detail::IsOneOf<S, typename X::Extensions>::value;
