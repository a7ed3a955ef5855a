pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Quillbrook.App
import QtQuick.Controls.Material

// Creates an account from an optional full name, an e-mail and a password typed twice. It lies
// above the gate and stays, with its text, whatever the request's outcome; the back arrow and
// the sign-in link close it.
Page {
    id: screen

    objectName: "signUpScreen"

    function submit() {
        controller.signUp(nameField.text, emailField.text, passwordField.text, confirmField.text)
    }

    background: GradientBackground {}

    SignUpController {
        id: controller

        context: screen
    }

    AuthLayout {
        anchors.fill: parent

        AuthHeader {
            Layout.fillWidth: true
            Layout.topMargin: 24
            icon: "personAdd"
            tileSize: 64
            title: Tr.createAccount
            subtitle: Tr.signUpSubtitle
        }

        AuthCard {
            Layout.fillWidth: true
            Layout.topMargin: 28

            AuthErrorBanner {
                objectName: "signUpErrorBanner"
                Layout.fillWidth: true
                visible: controller.hasError
                text: controller.errorMessage
            }

            AuthField {
                id: nameField

                objectName: "signUpName"
                Layout.fillWidth: true
                label: controller.fullNameLabel
                hint: "Jane Smith"
                onAccepted: emailField.input.forceActiveFocus()
            }

            AuthField {
                id: emailField

                objectName: "signUpEmail"
                Layout.fillWidth: true
                label: Tr.email
                hint: "name@example.com"
                inputMethodHints: Qt.ImhEmailCharactersOnly | Qt.ImhNoAutoUppercase
                error: controller.emailError
                onAccepted: passwordField.input.forceActiveFocus()
            }

            AuthField {
                id: passwordField

                objectName: "signUpPassword"
                Layout.fillWidth: true
                label: Tr.password
                hint: "••••••••"
                secret: true
                error: controller.passwordError
                onAccepted: confirmField.input.forceActiveFocus()
            }

            AuthField {
                id: confirmField

                objectName: "signUpConfirm"
                Layout.fillWidth: true
                label: Tr.confirmPassword
                hint: "••••••••"
                secret: true
                error: controller.confirmationError
                onAccepted: screen.submit()
            }

            AuthButton {
                objectName: "signUpSubmit"
                Layout.fillWidth: true
                fill: "#2E7D32"
                working: controller.busy
                text: Tr.createAccount
                onClicked: screen.submit()
            }
        }

        RowLayout {
            Layout.alignment: Qt.AlignHCenter
            Layout.topMargin: 20
            Layout.bottomMargin: 8
            spacing: 0

            Label {
                text: Tr.alreadyHaveAccount + " "
                textFormat: Text.PlainText
                font.pixelSize: 14
                color: "#D9FFFFFF"
            }

            AuthLink {
                objectName: "signInLink"
                text: Tr.signIn
                color: "white"
                onClicked: Navigation.back(screen)
            }
        }
    }

    ToolButton {
        objectName: "signUpBack"
        x: 8
        y: 8
        contentItem: AppIcon {
            name: "arrowBack"
            size: 24
            color: "white"
        }
        Accessible.name: "Go back"
        onClicked: Navigation.back(screen)
    }
}
