// What an operation at a library's boundary gives back: its value, or the
// problem that kept it from being made, never both and never neither. The
// store, the output folder, rules files and the book all answer this way.
//
//   Result<Rules, std::string> reading = ReadRulesFile(file);
//   if (!reading) Print(reading.Problem());
//   else Apply(*reading);
//
// A function that only succeeds or fails gives Result<void, Problem>.
#pragma once

#include <type_traits>
#include <utility>
#include <variant>

// The problem of a failed Result, spelled so that a function can return
// Failure(problem) for any Result of that problem.
template <typename Problem>
struct Failure {
  Problem problem;
};
template <typename Problem>
Failure(Problem) -> Failure<Problem>;

template <typename Value, typename ProblemType>
class [[nodiscard]] Result {
  using Stored = std::conditional_t<std::is_void_v<Value>, std::monostate, Value>;

 public:
  // Success without a value.
  Result() requires std::is_void_v<Value> : outcome_(std::in_place_index<0>) {}
  // Success.
  template <typename From>
  requires(!std::is_void_v<Value> && std::is_constructible_v<Stored, From&&> &&
           !std::is_same_v<std::remove_cvref_t<From>, Result>) Result(From&& value)
      : outcome_(std::in_place_index<0>, std::forward<From>(value)) {}
  // Failure.
  template <typename From>
  requires std::is_constructible_v<ProblemType, From&&> Result(Failure<From> failure)
      : outcome_(std::in_place_index<1>, std::move(failure.problem)) {}

  bool Succeeded() const { return outcome_.index() == 0; }
  explicit operator bool() const { return Succeeded(); }

  // The value; only of a success.
  template <typename V = Value>
  requires(!std::is_void_v<V>) V& operator*() { return std::get<0>(outcome_); }
  template <typename V = Value>
  requires(!std::is_void_v<V>) const V& operator*() const { return std::get<0>(outcome_); }
  template <typename V = Value>
  requires(!std::is_void_v<V>) V* operator->() { return &std::get<0>(outcome_); }
  template <typename V = Value>
  requires(!std::is_void_v<V>) const V* operator->() const { return &std::get<0>(outcome_); }

  // Why it failed; only of a failure.
  const ProblemType& Problem() const { return std::get<1>(outcome_); }

 private:
  std::variant<Stored, ProblemType> outcome_;
};
