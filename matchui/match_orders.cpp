/*
 * Defines the single shared order record, which starts with no order.
 */
#include "matchui/match_orders.h"

MatchOrderState MatchOrders;
