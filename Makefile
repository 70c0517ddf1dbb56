# Shortcuts for the two commands of the README.
.PHONY: play test
play:
	bash scripts/play.sh
test:
	bash scripts/test.sh
