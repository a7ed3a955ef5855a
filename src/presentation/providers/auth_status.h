/*
 * Names the account states; a fresh AuthState starts as unauthenticated.
 */
#pragma once

enum class AuthStatus { authenticated, unauthenticated, loading };
