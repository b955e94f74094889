"""The pictures of the ten activities."""
PICTURES = {}
